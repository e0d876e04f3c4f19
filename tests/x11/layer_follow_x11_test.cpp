// The layered border of a framed window follows the window from the moment it shows, under
// compositing window managers: its size and place, and its desktop when the window goes to
// another one.

#include "x11_session.h"

#include <QRect>
#include <QRegion>
#include <QRegularExpression>
#include <memory>
#include <vector>

namespace {

// A compositing window manager: openbox with xcompmgr beside it, or xfwm4 with its own.
struct TCompositing {
  const char* Name;
  bool Xcompmgr;
  X11WindowManager Manager;
};

class LayerFollowX11Test : public ::testing::TestWithParam<TCompositing> {
protected:
  void SetUp() override {
    for (const char* tool : {"wmctrl", "xwininfo"})
      ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
          << tool << " is not installed (scripts/setup installs it)";
    session = std::make_unique<X11Session>(GetParam().Xcompmgr, GetParam().Manager);
    ASSERT_TRUE(session->Ok());
    program.setProcessEnvironment(session->Environment());
    program.start(QStringLiteral(FRAME_WINDOW), {});
    ASSERT_TRUE(program.waitForStarted(10000));
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.terminate();
      if (!program.waitForFinished(5000)) program.kill();
    }
  }

  QString Run(const QString& tool, const QStringList& args) const {
    return session->Run(tool, args);
  }
  // The program's windows the X server shows, by id.
  QStringList ShownIds() const {
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                QString::number(program.processId()), QStringLiteral("--onlyvisible"),
                QStringLiteral("")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QString FormId() const {
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^FrameX11$")})
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
  }
  QRect GeometryOf(const QString& id) const {
    // Without an id xwininfo would wait for a click.
    if (id.trimmed().isEmpty()) return {};
    const QString out = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id.trimmed()});
    const QRegularExpression re(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+).*"
                                               "Absolute upper-left Y:\\s+(-?\\d+).*"
                                               "Width:\\s+(\\d+).*Height:\\s+(\\d+)"),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(out);
    if (!m.hasMatch()) return {};
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt());
  }
  QString DesktopOf(const QString& id) const {
    if (id.trimmed().isEmpty()) return {};
    return Run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), id.trimmed(), QStringLiteral("_NET_WM_DESKTOP")})
        .section(QLatin1Char('='), 1)
        .trimmed();
  }

  // Whether the form shows with four bands that frame it exactly: the top and bottom bands
  // as wide as the whole border, the side bands as high as the form, all touching it.
  // `why` tells what was seen otherwise.
  bool BorderFramesForm(std::string& why) const {
    const QString form = FormId();
    const QRect f = GeometryOf(form);
    std::vector<QRect> bands;
    for (const QString& id : ShownIds())
      if (id.trimmed() != form) bands.push_back(GeometryOf(id));
    why = "form " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " +
          std::to_string(f.width()) + "x" + std::to_string(f.height()) + "; bands:";
    QRegion around;
    for (const QRect& b : bands) {
      why += " " + std::to_string(b.x()) + "," + std::to_string(b.y()) + " " +
             std::to_string(b.width()) + "x" + std::to_string(b.height());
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

  std::unique_ptr<X11Session> session;
  QProcess program;
};

TEST_P(LayerFollowX11Test, BorderFramesTheFormFromShowAndFollowsItsDesktop) {
  std::string why;
  // Right after the form shows, no move or resize needed.
  ASSERT_TRUE(X11Session::WaitFor([&] { return BorderFramesForm(why); })) << why;

  const QString form = FormId();
  Run(QStringLiteral("wmctrl"), {QStringLiteral("-n"), QStringLiteral("2")});
  Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), form,
                                 QStringLiteral("-t"), QStringLiteral("1")});
  // Gone from this desktop with its form.
  EXPECT_TRUE(X11Session::WaitFor([&] { return ShownIds().isEmpty(); }))
      << ShownIds().join(' ').toStdString();
  Run(QStringLiteral("wmctrl"), {QStringLiteral("-s"), QStringLiteral("1")});
  EXPECT_TRUE(X11Session::WaitFor([&] { return BorderFramesForm(why); })) << why;
  const QStringList shown = ShownIds();
  EXPECT_EQ(shown.size(), 5);
  for (const QString& id : shown) EXPECT_EQ(DesktopOf(id), "1") << id.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CompositingManagers, LayerFollowX11Test,
                         ::testing::Values(TCompositing{"OpenboxXcompmgr", true, Openbox()},
                                           TCompositing{"Xfwm4Compositing", false, Xfwm4()}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
