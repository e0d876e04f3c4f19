// The layered border of a framed window follows the window from the moment it shows, under
// compositing window managers: its size and place, and its desktop when the window goes to
// another one.

#include "border_on_screen.h"
#include "x11_session.h"

#include <memory>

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
  QString DesktopOf(const QString& id) const {
    if (id.trimmed().isEmpty()) return {};
    return Run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), id.trimmed(), QStringLiteral("_NET_WM_DESKTOP")})
        .section(QLatin1Char('='), 1)
        .trimmed();
  }

  std::unique_ptr<X11Session> session;
  QProcess program;
  BorderOnScreen border{
      [this](const QString& tool, const QStringList& args) { return Run(tool, args); }, program};
};

TEST_P(LayerFollowX11Test, BorderFramesTheFormFromShowAndFollowsItsDesktop) {
  std::string why;
  // Right after the form shows, no move or resize needed.
  ASSERT_TRUE(X11Session::WaitFor([&] { return border.FramesForm(why); })) << why;

  const QString form = border.FormId();
  Run(QStringLiteral("wmctrl"), {QStringLiteral("-n"), QStringLiteral("2")});
  Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), form,
                                 QStringLiteral("-t"), QStringLiteral("1")});
  // Gone from this desktop with its form.
  EXPECT_TRUE(X11Session::WaitFor([&] { return border.ShownIds().isEmpty(); }))
      << border.ShownIds().join(' ').toStdString();
  Run(QStringLiteral("wmctrl"), {QStringLiteral("-s"), QStringLiteral("1")});
  EXPECT_TRUE(X11Session::WaitFor([&] { return border.FramesForm(why); })) << why;
  const QStringList shown = border.ShownIds();
  EXPECT_EQ(shown.size(), 5);
  for (const QString& id : shown) EXPECT_EQ(DesktopOf(id), "1") << id.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CompositingManagers, LayerFollowX11Test,
                         ::testing::Values(TCompositing{"OpenboxXcompmgr", true, Openbox()},
                                           TCompositing{"Xfwm4Compositing", false, Xfwm4()}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
