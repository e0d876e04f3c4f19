// A framed window for the X tests: a form under a form controller with the built-in skins,
// titled "FrameX11", 400 x 300 at (100, 100). The program ends when the window closes.
// It writes a line "<state> <glyph>" on start and on every state change of the frame:
// "normal" or "maximized", and a checksum of the maximise button's pixels as the frame
// paints them; and "hover <object>" when a frame object lights up under the pointer. It picks
// its platform in a Wayland session as the application does.

#include "platform/window_platform.h"
#include "skin/builtin/builtin_skins.h"
#include "skin/controls/skin_fonts.h"
#include "skin/data/skin_data.h"
#include "skin/frame/vestimar.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void ReportState(QWidget& form, const TspVestimar& frame) {
  QRect button;
  for (const auto& o : frame.Objects())
    if (o->IDName == QLatin1String("maxbutton")) button = o->ObjectRect.ToQRect();
  const QImage pixels = form.grab(button).toImage();
  const char* state = frame.WindowState() == TspWindowState::wsMaximized ? "maximized" : "normal";
  std::printf("%s %zu\n", state, qHash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes())));
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  // As the application does, in a Wayland session.
  ChooseWindowPlatformAtStart();
  QApplication app(argc, argv);
  RegisterSkinFonts();
  QWidget form;
  form.setWindowTitle(QStringLiteral("FrameX11"));
  // With "--unplaced" the window manager picks the place, as for a window shown first.
  if (app.arguments().contains(QStringLiteral("--unplaced")))
    form.resize(400, 300);
  else
    form.setGeometry(100, 100, 400, 300);
  auto* data = new TspSkinData(&form);
  data->SetSkinList(CreateBuiltinSkinList(&form));
  auto* frame = new TspVestimar(&form);
  frame->SetDisableSystemMenu(true);
  frame->SetBorderIcons(TspBorderIcon::biSystemMenu | TspBorderIcon::biMinimize |
                        TspBorderIcon::biMaximize);
  frame->SetSkinData(data);
  frame->OnMaximize = frame->OnRestore = [&](QObject*) { ReportState(form, *frame); };
  frame->OnMouseEnterEvent = [](const QString& name) {
    std::printf("hover %s\n", qPrintable(name));
    std::fflush(stdout);
  };
  form.show();
  QTimer::singleShot(0, &form, [&] { ReportState(form, *frame); });
  return app.exec();
}
