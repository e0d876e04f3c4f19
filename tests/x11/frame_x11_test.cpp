// The frame under a real window manager: a program with a framed window driven through the
// X server with xdotool, as a user drives it with the mouse.

#include "x11_session.h"

#include <QRect>
#include <QRegion>
#include <QRegularExpression>
#include <memory>
#include <vector>

namespace {

class FrameX11Test : public ::testing::Test {
protected:
  // Whether the session runs a compositor (translucent windows composed).
  virtual bool Composited() const { return false; }
  virtual X11WindowManager Manager() const { return Openbox(); }
  virtual QStringList ProgramArguments() const { return {}; }
  void SetUp() override {
    session = std::make_unique<X11Session>(Composited(), Manager());
    ASSERT_TRUE(session->Ok());
    program.setProcessEnvironment(session->Environment());
    program.start(QStringLiteral(FRAME_WINDOW), ProgramArguments());
    ASSERT_TRUE(program.waitForStarted(10000));
    // Shown (the window manager has placed it and mapped it).
    ASSERT_TRUE(X11Session::WaitFor([this] {
      window = session
                   ->Run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QStringLiteral("^FrameX11$")})
                   .section(QLatin1Char('\n'), 0, 0)
                   .trimmed();
      return !window.isEmpty() && Geometry().isValid();
    }));
    // Mapped and placed: the geometry no longer changes.
    QRect last;
    ASSERT_TRUE(X11Session::WaitFor([&] {
      const QRect now = Geometry();
      const bool settled = now == last;
      last = now;
      QTest::qWait(100);
      return settled;
    }));
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.terminate();
      if (!program.waitForFinished(5000)) program.kill();
    }
  }

  // The window's place and size as the X server reports them.
  QRect Geometry() const { return GeometryOf(window); }
  QRect GeometryOf(const QString& id) const {
    const QString out =
        session->Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id});
    const QRegularExpression re(
        QStringLiteral("Position: (-?\\d+),(-?\\d+).*Geometry: (\\d+)x(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(out);
    if (!m.hasMatch()) return {};
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt());
  }
  void Xdo(const QStringList& args) const { session->Run(QStringLiteral("xdotool"), args); }
  void MoveTo(QPoint p) const {
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
         QString::number(p.y())});
  }
  void Down() const { Xdo({QStringLiteral("mousedown"), QStringLiteral("1")}); }
  void Up() const { Xdo({QStringLiteral("mouseup"), QStringLiteral("1")}); }
  // A press at `from`, moves through `steps`, a release at the last.
  void Drag(QPoint from, const std::vector<QPoint>& steps) const {
    MoveTo(from);
    Down();
    for (QPoint p : steps) MoveTo(p);
    Up();
  }
  // A drag that the window manager may take up late (mutter, busy with the animation of a
  // restore, after the pointer has passed): the button stays down for a while, the pointer
  // moving on, until the window has changed. Some window managers size the window only on
  // the release (fluxbox): after it, the window may still change. Then it waits for the
  // window to settle. False when the window never changed.
  bool DragUntilChanged(QPoint from, const std::vector<QPoint>& steps) const {
    const QRect start = Geometry();
    MoveTo(from);
    Down();
    for (QPoint p : steps) MoveTo(p);
    int wiggle = 0;
    (void)QTest::qWaitFor(
        [&] {
          MoveTo(steps.back() + QPoint(++wiggle % 2, 0));
          return Geometry() != start;
        },
        3000);
    Up();
    return GeometryBecomes([&](QRect g) { return g != start; }) && X11Session::WaitFor([&] {
             const QRect g = Geometry();
             QTest::qWait(100);
             return g == Geometry();
           });
  }
  void Click(QPoint p) const {
    // The button lights up on a move over it; a busy program may take a moment to see it.
    MoveTo(p + QPoint(1, 1));
    MoveTo(p);
    QTest::qWait(150);
    Down();
    Up();
  }
  // The window's _NET_WM_STATE as the window manager keeps it.
  // The work area the window manager gives (the screen less its panels), from the root's
  // _NET_WORKAREA; the whole screen where it names none.
  QRect WorkArea() const {
    const QString line = session->Run(QStringLiteral("xprop"),
                                      {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    const QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (values.size() < 4) return {0, 0, 1280, 1024};
    return {values[0].trimmed().toInt(), values[1].trimmed().toInt(), values[2].trimmed().toInt(),
            values[3].trimmed().toInt()};
  }
  QString NetWmState() const {
    return session->Run(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
  }
  bool MaximizedByTheWindowManager() const {
    const QString state = NetWmState();
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
  // Asks the window manager to maximise ("add") or restore ("remove") the window.
  void Wmctrl(const char* change) const {
    session->Run(QStringLiteral("wmctrl"),
                 {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
                  QString::fromLatin1(change) + QStringLiteral(",maximized_vert,maximized_horz")});
  }
  // The program's reports of the frame's state ("normal 123": the state and the glyph's
  // checksum), all so far.
  QStringList StateReports() {
    QStringList states = Reports();
    states.removeIf([](const QString& line) { return line.startsWith(QLatin1String("hover ")); });
    return states;
  }
  QStringList Reports() {
    reports += QString::fromLocal8Bit(program.readAllStandardOutput());
    return reports.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Waits for the report after the `seen` first, and returns it.
  std::string NextReport(qsizetype seen) {
    QString next;
    X11Session::WaitFor([&] {
      const QStringList all = StateReports();
      if (all.size() > seen) next = all[seen];
      return !next.isEmpty();
    });
    return next.toStdString();
  }
  // Drags the caption; the window follows the pointer's path, from its own place.
  void DragTheCaptionAndFollowThePointer() {
    const QRect start = Geometry();
    const QPoint grip = start.topLeft() + QPoint(150, 15);
    const std::vector<QPoint> steps = {QPoint(4, 4), QPoint(40, 30), QPoint(80, 60),
                                       QPoint(124, 94)};
    std::vector<QPoint> path;
    for (const QPoint& step : steps) path.push_back(grip + step);
    Drag(grip, path);
    // The window manager moves the window from where the pointer was when it began the
    // move, which is the first step or, on a loaded machine, the press or a later step;
    // whichever it was, the window follows the pointer to its end by that point's distance.
    EXPECT_TRUE(GeometryBecomes([&](QRect g) {
      const QPoint moved = g.topLeft() - start.topLeft();
      bool follows = moved == steps.back();
      for (size_t i = 0; i + 1 < steps.size(); ++i) follows |= moved == steps.back() - steps[i];
      return follows && g.size() == start.size();
    })) << "from "
        << start.x() << "," << start.y() << " to " << Geometry().x() << "," << Geometry().y();
  }
  // Waits until the window's geometry satisfies `test`.
  template <class F> bool GeometryBecomes(F test) const {
    return X11Session::WaitFor([&] { return test(Geometry()); });
  }

  // The program's windows the X server shows: the form and any border bands.
  std::vector<QRect> ShownWindows() const {
    std::vector<QRect> shown;
    const QStringList ids =
        session
            ->Run(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                   QString::number(program.processId()), QStringLiteral("--onlyvisible"),
                   QStringLiteral("")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
      const QRect g = GeometryOf(id.trimmed());
      if (g.isValid()) shown.push_back(g);
    }
    return shown;
  }

  std::unique_ptr<X11Session> session;
  QProcess program;
  QString window;
  QString reports;
};

TEST_F(FrameX11Test, DraggingTheCaptionMovesTheWindow) {
  DragTheCaptionAndFollowThePointer();
}

// A move the frame did not start (the window manager's own, as with Alt and a drag, asked
// for here through wmctrl) may take the caption above the screen: the frame leaves the
// window there.
TEST_F(FrameX11Test, AMoveByTheWindowManagerMayTakeTheCaptionOffTheScreen) {
  const QRect start = Geometry();
  session->Run(QStringLiteral("wmctrl"),
               {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-e"),
                QStringLiteral("0,%1,-80,-1,-1").arg(start.left())});
  ASSERT_TRUE(GeometryBecomes([&](QRect g) { return g.top() == -80; })) << Geometry().top();
  // Still there once the program has seen the move.
  MoveTo(QPoint(640, 900));
  QTest::qWait(300);
  EXPECT_EQ(Geometry(), QRect(QPoint(start.left(), -80), start.size()));
}

TEST_F(FrameX11Test, DraggingTheBottomRightCornerSizesTheWindow) {
  const QRect start = Geometry();
  const QPoint corner = start.topLeft() + QPoint(start.width() - 2, start.height() - 2);
  Drag(corner, {corner + QPoint(2, 2), corner + QPoint(30, 20), corner + QPoint(62, 42)});
  EXPECT_TRUE(GeometryBecomes([&](QRect g) {
    return g.topLeft() == start.topLeft() && g.width() > start.width() + 40 &&
           g.height() > start.height() + 25;
  })) << Geometry().width()
      << "x" << Geometry().height();
}

TEST_F(FrameX11Test, TheMaximiseButtonMaximisesToTheWorkAreaAndRestores) {
  const QRect start = Geometry();
  // The buttons sit at the caption's right end: close, maximise, minimise, 30 pixels each.
  Click(start.topLeft() + QPoint(start.width() - 45, 15));
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == WorkArea(); }))
      << Geometry().x() << "," << Geometry().y() << " " << Geometry().width() << "x"
      << Geometry().height();
  const QRect area = WorkArea();
  Click(area.topLeft() + QPoint(area.width() - 45, 15));
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == start; }));
}

TEST_F(FrameX11Test, CaptionDoubleClickMaximisesAndRestores) {
  const QRect start = Geometry();
  MoveTo(start.topLeft() + QPoint(150, 15));
  Xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == WorkArea(); }));
  MoveTo(QPoint(300, 15));
  Xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == start; }));
}

TEST_F(FrameX11Test, CloseRunsOnReleaseOverTheButtonOnly) {
  const QRect start = Geometry();
  const QPoint close = start.topLeft() + QPoint(start.width() - 15, 15);
  // Pressed, moved off, released elsewhere: the window stays.
  Drag(close, {close - QPoint(60, 0), close - QPoint(120, -40)});
  QTest::qWait(300);
  EXPECT_EQ(program.state(), QProcess::Running);
  Click(close);
  EXPECT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0);
}

// Under each window manager the frame's state is the window's: the window manager's
// maximise and restore (its keys, window menu, taskbar) and the frame's own maximise button
// are one and the same, seen alike by both.
class FrameStateX11Test : public FrameX11Test,
                          public ::testing::WithParamInterface<X11WindowManager> {
protected:
  X11WindowManager Manager() const override { return GetParam(); }
};

TEST_P(FrameStateX11Test, TheFrameAndTheWindowManagerAgreeOnMaximiseAndRestore) {
  const QRect start = Geometry();
  ASSERT_EQ(NextReport(0).substr(0, 7), "normal ");
  // The glyphs compared below are an active frame's; a window manager may leave a new
  // window inactive for a while (fluxbox now and then).
  Xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});

  // Maximised and restored by the window manager: the frame follows both ways, with the
  // restore glyph and back.
  Wmctrl("add");
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == WorkArea(); }));
  const std::string maximised = NextReport(1);
  EXPECT_EQ(maximised.substr(0, 10), "maximized ");
  Wmctrl("remove");
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == start; }));
  const std::string restored = NextReport(2);
  EXPECT_EQ(restored.substr(0, 7), "normal ");
  EXPECT_NE(restored.substr(7), maximised.substr(10));

  // The restored window drags by its caption again.
  const QPoint grip = start.topLeft() + QPoint(150, 15);
  ASSERT_TRUE(
      DragUntilChanged(grip, {grip + QPoint(4, 4), grip + QPoint(40, 30), grip + QPoint(80, 60)}));
  const QRect moved = Geometry();
  ASSERT_NE(moved.topLeft(), start.topLeft());

  // The frame's own button maximises through the window manager, and restores.
  Click(moved.topLeft() + QPoint(moved.width() - 45, 15));
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == WorkArea(); }));
  EXPECT_TRUE(X11Session::WaitFor([&] { return MaximizedByTheWindowManager(); }))
      << NetWmState().toStdString();
  EXPECT_EQ(NextReport(3), maximised);
  const QRect area = WorkArea();
  Click(area.topLeft() + QPoint(area.width() - 45, 15));
  EXPECT_TRUE(GeometryBecomes([&](QRect g) { return g == moved; }));
  EXPECT_TRUE(X11Session::WaitFor([&] { return !MaximizedByTheWindowManager(); }))
      << NetWmState().toStdString();
  EXPECT_EQ(NextReport(4), restored);
}

// The window manager takes the release of the moves and sizings it does: the frame does
// not stay in drag mode, and the caption buttons light up under the pointer again.
TEST_P(FrameStateX11Test, AfterAMoveOrASizingByTheWindowManagerTheButtonsLightUp) {
  for (const bool sizing : {false, true}) {
    SCOPED_TRACE(sizing ? "sizing" : "moving");
    const QRect start = Geometry();
    const QPoint from = sizing ? start.topLeft() + QPoint(start.width() - 2, start.height() - 2)
                               : start.topLeft() + QPoint(150, 15);
    ASSERT_TRUE(DragUntilChanged(
        from, {from + QPoint(3, 3), from + QPoint(30, 20), from + QPoint(60, 40)}));
    const qsizetype seen = Reports().size();
    const QRect now = Geometry();
    const QPoint button = now.topLeft() + QPoint(now.width() - 45, 15);
    EXPECT_TRUE(X11Session::WaitFor([&] {
      MoveTo(button + QPoint(1, 1));
      MoveTo(button);
      return Reports().mid(seen).contains(QStringLiteral("hover maxbutton"));
    }));
    MoveTo(now.center());
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FrameStateX11Test,
                         ::testing::Values(Openbox(), Xfwm4(), Metacity(), Mutter(), Fluxbox(),
                                           IceWM()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

// Where no compositor runs, translucent windows would show black: the form alone shows.
TEST_F(FrameX11Test, NoLayeredBorderWithoutACompositor) {
  // Time for border windows to show, were there any; the form's own window may still be
  // settling where the window manager puts it, so its place is waited for.
  QTest::qWait(300);
  std::vector<QRect> shown;
  EXPECT_TRUE(X11Session::WaitFor([&] {
    shown = ShownWindows();
    return shown.size() == 1 && shown.front() == Geometry();
  })) << shown.size()
      << " windows shown";
  EXPECT_EQ(shown.size(), 1u);
}

class FrameX11CompositedTest : public FrameX11Test {
protected:
  bool Composited() const override { return true; }
};

// The first drag after the start of a window the window manager placed, where a compositor
// delays the window manager's word on where the window is.
class FrameX11PlacedByTheWindowManagerTest : public FrameX11CompositedTest {
protected:
  QStringList ProgramArguments() const override { return {QStringLiteral("--unplaced")}; }
};

TEST_F(FrameX11PlacedByTheWindowManagerTest, TheFirstCaptionDragFollowsThePointer) {
  DragTheCaptionAndFollowThePointer();
}

// With a compositor the skin's translucent border lies around the form, on all four sides,
// and goes while the window is maximised.
TEST_F(FrameX11CompositedTest, TheLayeredBorderShowsAroundTheWindowAndHidesWhenMaximised) {
  const QRect form = Geometry();
  std::vector<QRect> shown;
  ASSERT_TRUE(X11Session::WaitFor([&] {
    shown = ShownWindows();
    return shown.size() == 5;
  })) << shown.size();
  QRegion around;
  for (const QRect& r : shown)
    if (r != form) {
      EXPECT_FALSE(r.intersects(form));
      around += r;
    }
  const QRect outline = around.boundingRect();
  EXPECT_TRUE(outline.contains(form));
  EXPECT_LT(outline.left(), form.left());
  EXPECT_GT(outline.right(), form.right());
  EXPECT_LT(outline.top(), form.top());
  EXPECT_GT(outline.bottom(), form.bottom());

  Click(form.topLeft() + QPoint(form.width() - 45, 15));
  ASSERT_TRUE(GeometryBecomes([](QRect g) { return g.width() > 1000; }));
  EXPECT_TRUE(X11Session::WaitFor([&] { return ShownWindows().size() == 1; }));
  const QRect area = WorkArea();
  Click(area.topLeft() + QPoint(area.width() - 45, 15));
  ASSERT_TRUE(GeometryBecomes([&](QRect g) { return g == form; }));
  EXPECT_TRUE(X11Session::WaitFor([&] { return ShownWindows().size() == 5; }));
}
