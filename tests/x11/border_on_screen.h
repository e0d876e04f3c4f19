#pragma once
// The layered border of the test program's window as the X server shows it: the form (the
// window titled "FrameX11") and the program's other shown windows, the border's bands, read
// with xdotool and xwininfo through the session's runner.

#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class BorderOnScreen {
public:
  using Runner = std::function<QString(const QString& tool, const QStringList& args)>;
  BorderOnScreen(Runner run, const QProcess& program) : FRun(std::move(run)), FProgram(program) {}

  // The program's windows the X server shows, by id.
  QStringList ShownIds() const {
    return FRun(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                 QString::number(FProgram.processId()), QStringLiteral("--onlyvisible"),
                 QStringLiteral("")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QString FormId() const {
    return FRun(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^FrameX11$")})
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
  }
  QRect GeometryOf(const QString& id) const {
    // Without an id xwininfo would wait for a click.
    if (id.trimmed().isEmpty()) return {};
    const QString out = FRun(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id.trimmed()});
    const QRegularExpression re(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+).*"
                                               "Absolute upper-left Y:\\s+(-?\\d+).*"
                                               "Width:\\s+(\\d+).*Height:\\s+(\\d+)"),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(out);
    if (!m.hasMatch()) return {};
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt());
  }

  // Whether the form shows with four bands that frame it exactly: the top and bottom bands
  // as wide as the whole border, the side bands as high as the form, all touching it.
  // `why` tells what was seen otherwise.
  bool FramesForm(std::string& why) const {
    const QString form = FormId();
    const QRect f = GeometryOf(form);
    std::vector<QRect> bands;
    for (const QString& id : ShownIds())
      if (id.trimmed() != form) bands.push_back(GeometryOf(id));
    why = "form " + Text(f) + "; bands:";
    QRegion around;
    for (const QRect& b : bands) {
      why += " " + Text(b);
      around += b;
    }
    if (!f.isValid() || bands.size() != 4) return false;
    const QRect outline = around.boundingRect();
    if (!(outline.left() < f.left() && outline.right() > f.right() && outline.top() < f.top() &&
          outline.bottom() > f.bottom()))
      return false;
    // What the bands cover is exactly the outline less the form: no gap, no overlap.
    int area = 0;
    for (const QRect& b : bands) area += b.width() * b.height();
    return around == QRegion(outline).subtracted(f) &&
           area == outline.width() * outline.height() - f.width() * f.height();
  }

private:
  static std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  }

  Runner FRun;
  const QProcess& FProgram;
};
