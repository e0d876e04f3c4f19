// The framed window in a Wayland session: Weston with XWayland, whose own window manager
// places the windows and draws an invisible margin around them. The program runs through
// XWayland, and its layered border frames the form wherever Weston shows it.

#include "border_on_screen.h"
#include "weston_session.h"

#include <memory>

namespace {

class XWaylandTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<WestonSession>();
    ASSERT_TRUE(session->Ok());
    program.setProcessEnvironment(session->Environment());
    // Placed by Weston, as a window shown first is.
    program.start(QStringLiteral(FRAME_WINDOW), {QStringLiteral("--unplaced")});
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
  QString Xdo(const QStringList& args) const { return Run(QStringLiteral("xdotool"), args); }

  std::unique_ptr<WestonSession> session;
  QProcess program;
  BorderOnScreen border{
      [this](const QString& tool, const QStringList& args) { return Run(tool, args); }, program};
};

TEST_F(XWaylandTest, BorderFramesTheFormWhereWestonShowsIt) {
  std::string why;
  ASSERT_TRUE(WestonSession::WaitFor([&] { return border.FramesForm(why); })) << why;

  const QString form = border.FormId();
  // A new size, granted by Weston's window manager.
  Xdo({QStringLiteral("windowsize"), form, QStringLiteral("460"), QStringLiteral("340")});
  EXPECT_TRUE(WestonSession::WaitFor([&] {
    return border.GeometryOf(form).size() == QSize(460, 340) && border.FramesForm(why);
  })) << why;

  // Mapped anew: Weston places it again, where it chooses.
  Xdo({QStringLiteral("windowunmap"), QStringLiteral("--sync"), form});
  EXPECT_TRUE(WestonSession::WaitFor([&] { return border.ShownIds().isEmpty(); }))
      << border.ShownIds().join(' ').toStdString();
  Xdo({QStringLiteral("windowmap"), QStringLiteral("--sync"), form});
  EXPECT_TRUE(WestonSession::WaitFor([&] { return border.FramesForm(why); })) << why;
}

} // namespace
