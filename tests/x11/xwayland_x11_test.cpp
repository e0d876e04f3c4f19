// The framed window in a Wayland session: Weston with XWayland, whose own window manager
// places the windows and draws an invisible margin around them. The program runs through
// XWayland, and its layered border frames the form wherever Weston shows it; without
// XWayland it runs natively and shows the form alone.

#include "border_on_screen.h"
#include "weston_session.h"

#include <memory>

namespace {

class XWaylandTest : public ::testing::Test {
protected:
  virtual QProcessEnvironment Environment() const { return session->Environment(); }
  void SetUp() override {
    session = std::make_unique<WestonSession>();
    ASSERT_TRUE(session->Ok());
    program.setProcessEnvironment(Environment());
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
  // The program's first line on its standard error (the toolkit may add its own later).
  std::string FirstErrorLine() {
    return QString::fromLocal8Bit(program.readAllStandardError())
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed()
        .toStdString();
  }

  std::unique_ptr<WestonSession> session;
  QProcess program;
  BorderOnScreen border{
      [this](const QString& tool, const QStringList& args) { return Run(tool, args); }, program};
};

TEST_F(XWaylandTest, BorderFramesTheFormWhereWestonShowsIt) {
  std::string why;
  ASSERT_TRUE(WestonSession::WaitFor([&] { return border.FramesForm(why); })) << why;
  EXPECT_EQ(FirstErrorLine(), "Wayland session: running through XWayland (DISPLAY=" +
                                  session->Display().toStdString() +
                                  "), where the layered border can follow the window");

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

class NativeWaylandTest : public XWaylandTest {
protected:
  QProcessEnvironment Environment() const override {
    QProcessEnvironment env = session->Environment();
    env.remove(QStringLiteral("DISPLAY"));
    return env;
  }
};

TEST_F(NativeWaylandTest, WithoutXWaylandTheFormShowsAloneAndTheProgramSaysSo) {
  // The frame reports its state once the form has shown.
  ASSERT_TRUE(WestonSession::WaitFor([&] {
    return program.canReadLine() &&
           session->ViewsOf(program.processId()).join(' ').contains(QLatin1String("'FrameX11'"));
  })) << session->ViewsOf(program.processId()).join('\n').toStdString();
  EXPECT_EQ(FirstErrorLine(),
            "Wayland session without XWayland: running natively, without the layered border");
  const QStringList views = session->ViewsOf(program.processId());
  EXPECT_EQ(views.size(), 1) << views.join('\n').toStdString();
}

} // namespace
