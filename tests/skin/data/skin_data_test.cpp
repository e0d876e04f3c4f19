/*
 * Tests for the skin data object, which loads compressed skin packages and answers lookups on what
 * it loaded. The helpers form a chain: Description writes the text sections, Payload wraps it with
 * pattern pictures, StoredSkin compresses it, and Loaded loads it into a fresh object. The loaded
 * data is checked for pictures, names, parsed records, record lookups, load counts, frame
 * normalisation, layered border alpha, limits on record lines, skin list selection and cleared
 * references. The SkinDataMessages fixture registers three RecordingForm windows as skin receivers
 * and points a global log at its own vector, so each broadcast can be checked for its receivers,
 * their order and the state seen during the broadcast.
 */
#include "skin/data/record_ref.h"
#include "skin/data/resource_strings.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_list.h"
#include "skin/data/skin_messages.h"
#include "skin/render/bitmap.h"
#include "skin/render/bmp_codec.h"
#include "skin/render/skin_error.h"
#include "skin_fixtures.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A description with the global sections; `extra` is appended as it is.
QByteArray Description(const QByteArray& name, const QByteArray& extra = {}) {
  // Extra text is appended right after the FORMINFO lines, so it must start with its own section
  // header to leave that section. The activepicturescount of 2 matches the two active pictures
  // that Payload supplies.
  return "[VERSION]\r\nskinname=" + name +
         "\r\nskinauthor=Ann\r\n"
         "[PICTURES]\r\npicture=main.bmp\r\nmask=\r\nactivepicturescount=2\r\n"
         "0=a.bmp\r\n1=b.bmp\r\n"
         "[FORMINFO]\r\nclientrect=4,20,60,50\r\n" +
         extra;
}

// Active picture 0 is a pattern, 1 a mid-grey mask.
TspSkinPayload Payload(const QByteArray& description, int version = 3) {
  // The pattern seeds 1 to 4 differ, so the tests can tell the main, inactive and roll-up pictures
  // apart after a load by comparing pixels.
  TspSkinPayload p;
  p.Version = version;
  p.Picture = PatternImage(8, 6, 1);
  p.InactivePicture = PatternImage(8, 6, 2);
  p.RollUpPicture = PatternImage(8, 3, 3);
  p.RollUpMaskPicture = PatternImage(8, 3, 4);
  // The solid grey picture at index 1 acts as a mask in the layered border test; its value of 128
  // becomes the border's alpha.
  p.ActivePictures = {PatternImage(10, 10, 5), SolidImage(10, 10, qRgb(128, 128, 128))};
  p.DescriptionText = description;
  return p;
}

std::unique_ptr<TspCompressedStoredSkin> StoredSkin(const TspSkinPayload& payload) {
  // The stored skin is owned by the returned pointer; in Loaded it is a temporary that is
  // destroyed at the end of the statement, so the tests read only from the skin data afterwards.
  auto skin = std::make_unique<TspCompressedStoredSkin>();
  skin->SetCompressedStream(CompressedSkin(payload));
  return skin;
}

std::unique_ptr<TspSkinData> Loaded(const QByteArray& description) {
  auto data = std::make_unique<TspSkinData>();
  data->LoadCompressedStoredSkin(StoredSkin(Payload(description)).get());
  return data;
}

// A top-level form that writes down every skin message it receives.
struct Received {
  // One entry per skin message: the receiving form, the message, whether the sender reported a
  // skin change in progress at that moment, the sender itself and the event's second parameter.
  QWidget* Form;
  int Message;
  bool Changing;
  TspSkinData* Sender;
  int Second;
};
// Set only between SetUp and TearDown, so any message that arrives outside a fixture test is
// ignored rather than written to a vector that no longer exists.
std::vector<Received>* gLog = nullptr;

class RecordingForm : public QWidget {
public:
  using QWidget::QWidget;
  // Skin message events are logged and accepted by returning true; every other event goes on to
  // QWidget's normal handling.
  bool event(QEvent* e) override {
    if (e->type() == TspSkinMessageEvent::EventType() && gLog) {
      const auto* m = static_cast<TspSkinMessageEvent*>(e);
      // The sender may be null, so IsChangingSkin is only asked when there is one; otherwise
      // Changing is false.
      gLog->push_back({this, m->Message(), m->SkinData() && m->SkinData()->IsChangingSkin(),
                       m->SkinData(), m->SecondParameter()});
      return true;
    }
    return QWidget::event(e);
  }
};

class SkinDataMessages : public ::testing::Test {
protected:
  void SetUp() override {
    // The log has to be in place before the forms exist, because receivers can be told about skin
    // changes as soon as they are registered.
    gLog = &Log;
    // Skin receivers, registered in array order: the order forms are told in.
    for (auto& f : Forms) {
      f = std::make_unique<RecordingForm>();
      // winId makes each form a native window before it is added as a skin receiver.
      f->winId();
      TspSkinData::AddSkinReceiver(f.get());
    }
  }
  void TearDown() override { gLog = nullptr; }

  // Our forms in the order they registered.
  std::vector<QWidget*> PlatformOrder(const QWidget* except = nullptr) const {
    // This gives the expected broadcast order; except drops the owner form when a test expects it
    // to be told separately, ahead of the others.
    std::vector<QWidget*> order;
    for (const auto& f : Forms)
      if (f.get() != except) order.push_back(f.get());
    return order;
  }
  // The forms that received `message`, in order.
  std::vector<QWidget*> Receivers(int message) const {
    // Keeps repeats, so a form that was told twice shows up twice and fails an order comparison.
    std::vector<QWidget*> out;
    for (const Received& r : Log)
      if (r.Message == message) out.push_back(r.Form);
    return out;
  }

  std::vector<Received> Log;
  std::unique_ptr<RecordingForm> Forms[3];
};

} // namespace

TEST(SkinData, NewInstance) {
  TspSkinData data;
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_FALSE(data.IsChangingSkin());
  EXPECT_EQ(data.SkinIndex(), 0);
  EXPECT_EQ(data.SkinList(), nullptr);
  EXPECT_TRUE(data.SkinnableForm() && data.ShowLayeredBorders() && data.AeroBlurEnabled());
  EXPECT_TRUE(data.EnableSkinEffects() && data.ShowButtonGlowFrames() &&
              data.ShowCaptionButtonGlowFrames() && data.DlgTreeViewDrawSkin() &&
              data.DlgListViewDrawSkin());
  EXPECT_FALSE(data.AnimationForAllWindows());
  EXPECT_EQ(data.DlgListViewItemSkinDataName(), "listbox");
  // Before any load or clear the colours are zero; only ClearSkin fills them from the system
  // palette, as a later test shows.
  EXPECT_EQ(data.SkinColors.cbtnface, 0u);
  EXPECT_EQ(data.FormInfo.bgpictureindex, -1);
  EXPECT_EQ(data.HintWindow.fontname, "Tahoma");
  EXPECT_EQ(data.HintWindow.fontheight, 12);
  EXPECT_EQ(data.LayerFrame.alphablendvalue, 255);
}

TEST(SkinData, LoadsPicturesNamesAndRecords) {
  // One area, two objects and one control, with an [edit] section that gives the control its
  // picture index and skin rectangle.
  const QByteArray extra = "[SKINCOLORS]\r\ncbtnface=4473924\r\n"
                           "[SKINAREAS]\r\ncount=1\r\n0=grip:1,2,3,4;1,0,1,0,1\r\n"
                           "[SKINOBJECTS]\r\ncount=2\r\n0=close:stdbutton\r\n1=title:caption\r\n"
                           "[SKINCONTROLS]\r\ncount=1\r\n0=edit:edit\r\n"
                           "[edit]\r\npictureindex=1\r\nskinrect=0,0,5,5\r\n";
  const auto data = Loaded(Description("Blue", extra));
  EXPECT_FALSE(data->IsEmpty());
  EXPECT_FALSE(data->IsChangingSkin());
  EXPECT_TRUE(SamePixels(data->Picture, PatternImage(8, 6, 1)));
  EXPECT_TRUE(SamePixels(data->InactivePicture, PatternImage(8, 6, 2)));
  EXPECT_TRUE(data->RollUpPicture.isNull()); // version 3 has no roll-up slots
  ASSERT_EQ(data->ActivePictures.size(), 2u);
  EXPECT_TRUE(SamePixels(data->ActivePictures[0], PatternImage(10, 10, 5)));
  EXPECT_EQ(data->SkinName, "Blue");
  EXPECT_EQ(data->SkinAuthor, "Ann");
  EXPECT_EQ(data->PictureName, "main.bmp");
  EXPECT_EQ(data->ActivePictureNames, QStringList({"a.bmp", "b.bmp"}));
  EXPECT_EQ(data->FormInfo.clientrect, (TspRect{4, 20, 60, 50}));
  EXPECT_EQ(data->SkinColors.cbtnface, 4473924u);
  ASSERT_EQ(data->AreaList.size(), 1u);
  EXPECT_EQ(data->AreaList[0]->AreaRect, (TspRect{1, 2, 3, 4}));
  ASSERT_EQ(data->ObjectList.size(), 2u);
  EXPECT_NE(dynamic_cast<TspDataSkinStdButton*>(data->ObjectList[0].get()), nullptr);
  ASSERT_EQ(data->ControlList.size(), 1u);
  EXPECT_EQ(data->ControlList[0]->pictureindex, 1);
}

TEST(SkinData, PayloadVersionsOneAndTwoFillTheRollUpPictures) {
  for (int version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    TspSkinData data;
    data.LoadCompressedStoredSkin(StoredSkin(Payload(Description("V"), version)).get());
    EXPECT_FALSE(data.IsEmpty());
    // Versions 0 and 1 leave the inactive picture empty; version 2 fills it, as version 3 does in
    // the previous test. Only version 0 leaves the roll-up picture empty.
    EXPECT_EQ(data.InactivePicture.isNull(), version != 2);
    EXPECT_EQ(data.RollUpPicture.isNull(), version == 0);
    if (version > 0) {
      EXPECT_TRUE(SamePixels(data.RollUpMaskPicture, PatternImage(8, 3, 4)));
    }
    EXPECT_EQ(data.ActivePictures.size(), 2u);
  }
}

// Exact names, letter case included; with two records of one name the first wins.
TEST(SkinData, FindDataIsExactAndTakesTheFirst) {
  const auto data = Loaded(
      Description("F", "[SKINOBJECTS]\r\ncount=2\r\n0=min:stdbutton\r\n1=Min:button\r\n"
                       "[SKINAREAS]\r\ncount=2\r\n0=a:0,0,1,1\r\n1=a:0,0,2,2\r\n"
                       "[SKINCONTROLS]\r\ncount=4\r\n0=button:button\r\n1=appmenu:appmenu\r\n"
                       "2=edit:edit\r\n3=button:panel\r\n"));
  // The four control lines make three records because appmenu is dropped, so edit moves to index 1
  // and the second button becomes index 2.
  ASSERT_EQ(data->ControlList.size(), 3u); // appmenu names no record kind
  EXPECT_EQ(data->FindControlData("button"), 0);
  // The first button line named the button kind and the later one the panel kind; finding a button
  // record at index 0 shows that the first record with that name is the one returned.
  EXPECT_NE(dynamic_cast<TspDataSkinButtonControl*>(data->ControlList[0].get()), nullptr);
  EXPECT_EQ(data->FindControlData("Button"), -1);
  EXPECT_EQ(data->FindControlData("edit"), 1);
  EXPECT_EQ(data->FindControlData("appmenu"), -1);
  EXPECT_EQ(data->FindObjectData("Min"), 1);
  EXPECT_EQ(data->FindObjectData("MIN"), -1);
}

// The indexes and verdicts are made per load; whoever resolved a record under one LoadCount
// sees the count move on with a clear, a load, and an edit announced through RecordsChanged.
TEST(SkinData, RecordIndexesAndVerdictsFollowEveryChange) {
  // The huge record is too wide to draw, and nopicture points at picture 5 while the payload has
  // only two active pictures.
  auto data = Loaded(Description(
      "F", "[SKINOBJECTS]\r\ncount=1\r\n0=min:stdbutton\r\n"
           "[SKINCONTROLS]\r\ncount=3\r\n0=ok:panel\r\n1=huge:panel\r\n2=nopicture:panel\r\n"
           "[ok]\r\npictureindex=0\r\nskinrect=0,0,10,10\r\n"
           "[huge]\r\npictureindex=0\r\nskinrect=0,0,40000,40\r\n"
           "[nopicture]\r\npictureindex=5\r\nskinrect=0,0,4,4\r\n"));
  ASSERT_EQ(data->ControlList.size(), 3u);
  const struct {
    int Index;
    bool Drawable;
  } verdicts[] = {{0, true}, {1, false}, {2, false}, {-1, false}, {3, false}};
  for (const auto& v : verdicts) EXPECT_EQ(data->ControlDrawable(v.Index), v.Drawable) << v.Index;

  quint64 load = data->LoadCount();
  data->ControlList[1]->IDName = QStringLiteral("ok2");
  data->ControlList[1]->skinrect = {0, 0, 5, 5};
  ASSERT_EQ(data->ObjectList.size(), 1u);
  data->ObjectList[0]->IDName = QStringLiteral("max");
  // The fields were edited directly, so the name lookups and drawable verdicts are stale until
  // RecordsChanged rebuilds them and moves LoadCount on.
  data->RecordsChanged();
  EXPECT_GT(data->LoadCount(), load);
  EXPECT_EQ(data->FindControlData("ok2"), 1);
  EXPECT_EQ(data->FindControlData("huge"), -1);
  // Shrinking the skin rectangle to 5 x 5 is enough to make the former huge record drawable once
  // the verdicts are rebuilt.
  EXPECT_TRUE(data->ControlDrawable(1));
  EXPECT_EQ(data->FindObjectData("max"), 0);
  EXPECT_EQ(data->FindObjectData("min"), -1);

  load = data->LoadCount();
  // Clearing counts as a change: the count advances, no name is found any more, and index 0 is no
  // longer drawable.
  data->ClearSkin();
  EXPECT_GT(data->LoadCount(), load);
  EXPECT_EQ(data->FindControlData("ok"), -1);
  EXPECT_FALSE(data->ControlDrawable(0));

  load = data->LoadCount();
  data->LoadCompressedStoredSkin(
      StoredSkin(Payload(Description("G", "[SKINCONTROLS]\r\ncount=1\r\n0=ok:panel\r\n"
                                          "[ok]\r\npictureindex=0\r\nskinrect=0,0,10,10\r\n")))
          .get());
  EXPECT_GT(data->LoadCount(), load);
  EXPECT_EQ(data->FindControlData("ok"), 0);
  EXPECT_TRUE(data->ControlDrawable(0));
  // The new load has no objects, so the object name set by the earlier edit is gone.
  EXPECT_EQ(data->FindObjectData("max"), -1);
}

// A load count is never repeated in the process, so what was resolved in one skin data
// object cannot pass for current in another one made at the same address.
TEST(SkinData, LoadCountsAreUniqueAcrossObjects) {
  quint64 first = 0;
  {
    TspSkinData data;
    first = data.LoadCount();
    data.ClearSkin();
  }
  TspSkinData later;
  // The first object's count moved on at least once when it was cleared, so a later object must
  // start beyond both of those values, which means more than first + 1.
  EXPECT_GT(later.LoadCount(), first + 1);
}

// A control reads a record beside its own by an index found once per load: a new load that
// moves the record, or holds one of another kind under the name, is followed.
TEST(SkinData, ControlRecordRefFollowsTheLoad) {
  // Both loads share one [lbl] section, so only the record's position and kind vary between them.
  const QByteArray label = "[lbl]\r\npictureindex=0\r\nskinrect=0,0,4,4\r\n";
  auto data = Loaded(Description("R", "[SKINCONTROLS]\r\ncount=2\r\n0=p:panel\r\n"
                                      "1=lbl:stdlabel\r\n" +
                                          label));
  // The reference is typed to the stdlabel kind and holds only a name, so it finds the record
  // again in each load.
  TspControlRecordRef<TspDataSkinStdLabelControl> ref(QStringLiteral("lbl"));
  EXPECT_EQ(ref.Get(data.get()), data->ControlList[1].get());
  data->LoadCompressedStoredSkin(
      StoredSkin(
          Payload(Description("S", "[SKINCONTROLS]\r\ncount=1\r\n0=lbl:stdlabel\r\n" + label)))
          .get());
  // The second load puts lbl at index 0, and the reference follows it there.
  EXPECT_EQ(ref.Get(data.get()), data->ControlList[0].get());
  data->LoadCompressedStoredSkin(
      StoredSkin(Payload(Description("T", "[SKINCONTROLS]\r\ncount=1\r\n0=lbl:panel\r\n" + label)))
          .get());
  // The third load has a panel named lbl, which is the wrong kind, so nothing is returned.
  EXPECT_EQ(ref.Get(data.get()), nullptr);
  data->ClearSkin();
  EXPECT_EQ(ref.Get(data.get()), nullptr);
  EXPECT_EQ(ref.Get(nullptr), nullptr);
}

TEST(SkinData, SkinColorsComeFromTheSkinAfterClearingToSystemColours) {
  const auto data = Loaded(Description("C", "[SKINCOLORS]\r\ncbtnface=255\r\n"));
  EXPECT_EQ(data->SkinColors.cbtnface, 255u);
  // The skin set only cbtnface, so c3dlight keeps its zero from before the load.
  EXPECT_EQ(data->SkinColors.c3dlight, 0u);
  data->ClearSkin();
  const QPalette pal = QGuiApplication::palette();
  // After a clear each colour comes from a palette role: Midlight for c3dlight, Base for cwindow
  // and HighlightedText for chighlighttext.
  EXPECT_EQ(data->SkinColors.c3dlight, QColorToColor(pal.color(QPalette::Midlight)));
  EXPECT_EQ(data->SkinColors.cwindow, QColorToColor(pal.color(QPalette::Base)));
  EXPECT_EQ(data->SkinColors.chighlighttext, QColorToColor(pal.color(QPalette::HighlightedText)));
  EXPECT_TRUE(data->IsEmpty());
  EXPECT_TRUE(data->ActivePictures.empty());
  EXPECT_TRUE(data->Picture.isNull());
  EXPECT_TRUE(data->PictureName.isEmpty());
  EXPECT_TRUE(data->ActivePictureNames.isEmpty());
}

TEST(SkinData, FrameNormalisation) {
  struct Case {
    const char* Name;
    QByteArray Mask, Keys;
    TspRect MaskArea;
    TspPoint LeftTop, RightTop, LeftBottom, RightBottom, HitLeftTop, HitRightBottom;
  } cases[] = {
      {"mask, empty mask area, corners pulled in",
       "m.bmp",
       "lefttoppoint=2,10\r\nrighttoppoint=70,5\r\nleftbottompoint=1,60\r\n"
       "rightbottompoint=65,55\r\nhittestlefttoppoint=0,3\r\nhittestrightbottompoint=9,9\r\n",
       {4, 20, 60, 50},
       {4, 20},
       {60, 20},
       {4, 50},
       {60, 50},
       {2, 10},
       {9, 9}},
      {"mask area grows to the client rect",
       "m.bmp",
       "maskrectarea=10,0,50,70\r\nlefttoppoint=5,25\r\nrightbottompoint=55,45\r\n",
       {4, 0, 60, 70},
       {5, 25},
       {0, 20},
       {4, 0},
       {55, 45},
       {5, 25},
       {55, 45}},
      {"no mask: mask area and hit-test points kept",
       "",
       "maskrectarea=10,0,50,70\r\nlefttoppoint=5,25\r\nrightbottompoint=55,45\r\n",
       {10, 0, 50, 70},
       {5, 25},
       {0, 20},
       {4, 0},
       {55, 45},
       {0, 0},
       {0, 0}},
      {"corners equal in x: not pulled in",
       "",
       "lefttoppoint=1,1\r\nrighttoppoint=99,1\r\nrightbottompoint=1,99\r\n",
       {0, 0, 0, 0},
       {1, 1},
       {99, 1},
       {0, 0},
       {1, 99},
       {0, 0},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // This text is built without Description, so there are no skin name or active pictures; the
    // mask line alone decides between the mask and no-mask cases.
    const QByteArray text = "[VERSION]\r\n[PICTURES]\r\nmask=" + c.Mask +
                            "\r\n[FORMINFO]\r\nclientrect=4,20,60,50\r\n" + c.Keys;
    const auto data = Loaded(text);
    const TspFormInfo& f = data->FormInfo;
    // With a mask the area is joined with the client rect, for example {10,0,50,70} with
    // {4,20,60,50} gives {4,0,60,70}. An empty mask area becomes the client rect itself.
    EXPECT_EQ(f.maskrectarea, c.MaskArea);
    EXPECT_EQ(f.lefttoppoint, c.LeftTop);
    EXPECT_EQ(f.righttoppoint, c.RightTop);
    EXPECT_EQ(f.leftbottompoint, c.LeftBottom);
    EXPECT_EQ(f.rightbottompoint, c.RightBottom);
    EXPECT_EQ(f.hittestlefttoppoint, c.HitLeftTop);
    // With a mask, hit-test points left out take the left-top and right-bottom corners, as the
    // second case shows; without a mask they stay {0,0}.
    EXPECT_EQ(f.hittestrightbottompoint, c.HitRightBottom);
  }
}

TEST(SkinData, LayerFrameBordersTakeAlphaFromTheirMask) {
  const auto data =
      Loaded(Description("L", "[LAYERFRAME]\r\npictureindex=0\r\nmaskpictureindex=1\r\n"
                              "inactivepictureindex=0\r\ninactivemaskpictureindex=2\r\n"));
  // The frame's picture is active picture 0 and its mask is the solid grey picture 1.
  ASSERT_NE(data->LayerFrame.ActiveBorder, nullptr);
  const TspBitmap& border = *data->LayerFrame.ActiveBorder;
  EXPECT_EQ(border.Width(), 10);
  EXPECT_TRUE(border.HasAlpha);
  const QRgb source = data->ActivePictures[0].pixel(3, 4);
  // The border keeps the source's RGB and takes 128, the mask's grey, as alpha in the top byte.
  EXPECT_EQ(border.Pixel(3, 4), (source & 0xFFFFFFu) | (128u << 24));
  EXPECT_EQ(data->LayerFrame.InactiveBorder, nullptr); // mask index 2 is not a picture
  data->ClearSkin();
  EXPECT_EQ(data->LayerFrame.ActiveBorder, nullptr);
  // Clearing drops the border bitmap and sets the picture index back to -1.
  EXPECT_EQ(data->LayerFrame.pictureindex, -1);
}

// A line count asks for its lines whether the section holds them or not, and records may
// share a section: a few hundred bytes must not make a skin of billions of empty lines.
TEST(SkinData, RecordLinesOfOneSkinStayWithinTheirLimit) {
  // Each label entry is listed under both objects and controls, and all of them are named b, so
  // every record reads the same [b] section and its full symbol line count.
  const auto withLabels = [](int count) {
    QByteArray entries;
    for (int i = 0; i < count; ++i) entries += QByteArray::number(i) + "=b:bitlabel\r\n";
    const QByteArray countLine = "count=" + QByteArray::number(count) + "\r\n";
    return Loaded(Description(
        "L", "[SKINOBJECTS]\r\n" + countLine + entries + "[SKINCONTROLS]\r\n" + countLine +
                 entries + "[b]\r\nsymbolslinecount=" + QByteArray::number(kMaxSkinItemCount) +
                 "\r\nsymbolsline1=AB\r\n"));
  };
  // Each record holds kMaxSkinItemCount lines; objects and controls count together.
  const int fit = int(TspSkinData::MaxRecordLines / kMaxSkinItemCount) / 2;
  const auto data = withLabels(fit);
  ASSERT_EQ(data->ObjectList.size(), size_t(fit));
  const auto* label = dynamic_cast<TspDataSkinBitLabelControl*>(data->ControlList.back().get());
  ASSERT_TRUE(label);
  ASSERT_EQ(label->symbols.size(), kMaxSkinItemCount);
  EXPECT_EQ(label->symbols[1], "AB");
  // One more record in each list goes over MaxRecordLines, and the load throws instead of building
  // that many lines.
  EXPECT_THROW(withLabels(fit + 1), EOutOfResources);
}

TEST(SkinData, SkinIndexSelectsAnItemOfTheList) {
  TspCompressedSkinList list;
  for (const char* name : {"Blue", "Green", "Orange", "Purple"}) {
    auto skin = StoredSkin(Payload(Description(name)));
    list.Skins().Add().StoredSkin().SetCompressedStream(skin->CompressedStream());
  }
  // Add with no stream leaves a stored skin with nothing in it, at the index after the four named
  // ones.
  list.Skins().Add(); // an empty stored skin at index 4

  TspSkinData data;
  int loads = 0;
  // Counts only loads that succeed; the steps below show which calls do not load.
  data.OnLoadData = [&](TspSkinData* sender) {
    EXPECT_EQ(sender, &data);
    ++loads;
  };
  // Setting the list loads the stored index, 0 by default, so Blue is the first load and Orange
  // the second.
  data.SetSkinList(&list);
  EXPECT_EQ(data.SkinName, "Blue");
  data.SetSkinIndex(2);
  EXPECT_EQ(data.SkinName, "Orange");
  EXPECT_EQ(loads, 2);
  data.SetSkinIndex(2); // the same index again does nothing
  data.SetSkinIndex(7); // outside the list: ignored
  data.SetSkinIndex(-1);
  EXPECT_EQ(data.SkinIndex(), 2);
  EXPECT_EQ(data.SkinName, "Orange");
  EXPECT_EQ(loads, 2);
  // The index moves to the empty entry, but nothing is loaded, so Orange stays in use and the load
  // count stays at 2.
  data.SetSkinIndex(4); // an empty stored skin keeps the skin in use
  EXPECT_EQ(data.SkinIndex(), 4);
  EXPECT_EQ(data.SkinName, "Orange");
  EXPECT_FALSE(data.IsEmpty());
  EXPECT_EQ(loads, 2);

  // Without a list the index is only stored; a list then loads it when it is valid.
  TspSkinData other;
  other.SetSkinIndex(3);
  EXPECT_EQ(other.SkinIndex(), 3);
  // The index of 3 stored earlier takes effect once a list is set, so Purple loads.
  other.SetSkinList(&list);
  EXPECT_EQ(other.SkinName, "Purple");
  other.SetSkinIndex(9);
  TspSkinData designed;
  // In design mode the index is stored but no skin is loaded.
  designed.SetDesigning(true);
  designed.SetSkinList(&list);
  designed.SetSkinIndex(1);
  EXPECT_TRUE(designed.IsEmpty());
}

TEST(SkinData, DestroyedComponentsClearTheirReferences) {
  TspSkinData data;
  auto list = std::make_unique<TspCompressedSkinList>();
  auto stored = std::make_unique<TspCompressedStoredSkin>();
  auto strings = std::make_unique<TspResourceStrData>();
  data.SetSkinList(list.get());
  data.SetCompressedStoredSkin(stored.get());
  data.SetResourceStrData(strings.get());
  EXPECT_EQ(data.SkinList(), list.get());
  list.reset();
  stored.reset();
  strings.reset();
  // Destroying each component clears the skin data's reference to it, so no dangling pointer is
  // left.
  EXPECT_EQ(data.SkinList(), nullptr);
  EXPECT_EQ(data.CompressedStoredSkin(), nullptr);
  EXPECT_EQ(data.ResourceStrData(), nullptr);
  data.SetSkinIndex(5); // no list any more: just stored
  EXPECT_EQ(data.SkinIndex(), 5);
}

TEST_F(SkinDataMessages, ChangeIsAnnouncedToEveryFormInOrder) {
  TspSkinData data;
  // Layered borders are turned off so the broadcast below follows plain registration order; this
  // data has no owner form.
  data.SetShowLayeredBorders(false);
  Log.clear();
  data.SetCompressedStoredSkin(StoredSkin(Payload(Description("M"))).get());
  const auto order = PlatformOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(Receivers(SkinMsgBeforeChange), order);
  EXPECT_EQ(Receivers(SkinMsgChange), order);
  EXPECT_EQ(Receivers(SkinMsgAfterChange), order);
  for (const auto& f : Forms) {
    std::vector<int> seen;
    for (const Received& r : Log) {
      if (r.Form != f.get()) continue;
      seen.push_back(r.Message);
      // IsChangingSkin is true while the before-change and change messages are delivered and false
      // by the time the after-change message arrives.
      EXPECT_EQ(r.Changing, r.Message != SkinMsgAfterChange) << r.Message;
      EXPECT_EQ(r.Sender, &data);
      EXPECT_EQ(r.Second, 1000);
    }
    EXPECT_EQ(seen, (std::vector<int>{SkinMsgBeforeChange, SkinMsgChange, SkinMsgAfterChange}));
  }
}

TEST_F(SkinDataMessages, OrderFollowsTheLayeredBorderAndTheOwner) {
  // This form is created but never added as a receiver, so it must not appear in the log.
  auto layer = std::make_unique<RecordingForm>();
  // A window that never registered (a layered border's band): never told.
  const QByteArray withBorder = "[LAYERFRAME]\r\npictureindex=0\r\n";

  // A layered border with a picture: from last to first; the owner is a form like any other.
  TspSkinData data(Forms[1].get());
  data.LoadCompressedStoredSkin(StoredSkin(Payload(Description("A", withBorder))).get());
  Log.clear();
  data.BroadcastSkinMessage(SkinMsgChange);
  auto reversed = PlatformOrder();
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(Receivers(SkinMsgChange), reversed);

  // Without layered borders the owner hears first, once, and the rest go first to last.
  data.SetShowLayeredBorders(false);
  Log.clear();
  data.BroadcastSkinMessage(SkinMsgChange);
  std::vector<QWidget*> expected{Forms[1].get()};
  for (QWidget* w : PlatformOrder(Forms[1].get())) expected.push_back(w);
  EXPECT_EQ(Receivers(SkinMsgChange), expected);

  // Layered borders shown but without a picture: first to last, owner among the others.
  data.SetShowLayeredBorders(true);
  // Borders are shown again, but this skin has no layered frame picture, so the order is plain
  // registration order.
  data.LoadCompressedStoredSkin(StoredSkin(Payload(Description("B"))).get());
  Log.clear();
  data.BroadcastSkinMessage(SkinMsgChange);
  EXPECT_EQ(Receivers(SkinMsgChange), PlatformOrder());
  for (const Received& r : Log) EXPECT_NE(r.Form, layer.get());
}

TEST_F(SkinDataMessages, PropertySettersBroadcastTheirMessage) {
  TspSkinData data;
  TspResourceStrData strings;
  // Only the first four changed setters broadcast. After SetLoading(true) nothing is announced,
  // and after SetDesigning(true) the later changes are silent too, though values are still stored,
  // so aero blur ends up true.
  data.SetSkinnableForm(true); // unchanged: nothing
  data.SetSkinnableForm(false);
  data.SetShowLayeredBorders(false);
  data.SetAeroBlurEnabled(false);
  data.SetResourceStrData(&strings);
  data.SetLoading(true);
  data.SetAeroBlurEnabled(true);
  data.SetLoading(false);
  data.SetDesigning(true);
  data.SetSkinnableForm(true);
  data.SetResourceStrData(nullptr);
  std::vector<int> seen;
  for (const Received& r : Log)
    if (r.Form == Forms[0].get()) seen.push_back(r.Message);
  EXPECT_EQ(seen, (std::vector<int>{SkinMsgSkinnableForm, SkinMsgLayeredBorders, SkinMsgAeroBlur,
                                    SkinMsgResourceStrings}));
  EXPECT_TRUE(data.AeroBlurEnabled());
}

// A package that cannot be read at all changes nothing; one that fails half-way leaves the
// skin cleared, completes the change and raises.
TEST_F(SkinDataMessages, FailedLoads) {
  TspSkinData fresh;
  TspCompressedStoredSkin corrupt;
  corrupt.SetCompressedStream("definitely not zlib");
  // A stream that cannot be decompressed throws before anything changes, so the object stays empty
  // and is not left in a changing state.
  EXPECT_THROW(fresh.LoadCompressedStoredSkin(&corrupt), EDecompressionError);
  EXPECT_TRUE(fresh.IsEmpty());
  EXPECT_FALSE(fresh.IsChangingSkin());

  TspSkinData data;
  int loads = 0;
  data.OnLoadData = [&](TspSkinData*) { ++loads; };
  data.LoadCompressedStoredSkin(StoredSkin(Payload(Description("Old"))).get());
  Log.clear();
  EXPECT_THROW(data.LoadCompressedStoredSkin(&corrupt), EDecompressionError);
  TspCompressedStoredSkin newer;
  // A payload whose version field is 4 is accepted without error, but it changes nothing and sends
  // no message.
  newer.SetCompressedStream(CompressPayload(Int32LE(4) + "anything"));
  EXPECT_NO_THROW(data.LoadCompressedStoredSkin(&newer));
  EXPECT_EQ(data.SkinName, "Old");
  EXPECT_FALSE(data.IsEmpty());
  EXPECT_TRUE(Log.empty());

  QByteArray badBmp = WriteSkinPayload(Payload(Description("Bad")));
  badBmp[6] = 'X'; // "BM" of the main picture
  TspCompressedStoredSkin broken;
  broken.SetCompressedStream(CompressPayload(badBmp));
  // The empty field in the layered frame's clientrect makes the text fail while it is being
  // parsed.
  const auto badRect =
      StoredSkin(Payload(Description("Bad", "[LAYERFRAME]\r\nclientrect=1,,2,3\r\n")));
  for (TspCompressedStoredSkin* skin : {&broken, badRect.get()}) {
    // The good skin is reloaded before each bad one, so each failure starts from a loaded state.
    data.LoadCompressedStoredSkin(StoredSkin(Payload(Description("Old"))).get());
    Log.clear();
    EXPECT_THROW(data.LoadCompressedStoredSkin(skin), ESkinError);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_FALSE(data.IsChangingSkin());
    EXPECT_TRUE(data.ActivePictures.empty());
    EXPECT_TRUE(data.Picture.isNull());
    EXPECT_EQ(data.FindControlData("edit"), -1);
    std::vector<int> seen;
    for (const Received& r : Log)
      if (r.Form == Forms[0].get()) seen.push_back(r.Message);
    // A load that fails part way still sends the full set of three messages, and leaves the skin
    // cleared and not changing.
    EXPECT_EQ(seen, (std::vector<int>{SkinMsgBeforeChange, SkinMsgChange, SkinMsgAfterChange}));
  }
  // Three loads succeeded: Old once before the corrupt stream, then Old again for each of the two
  // broken skins. The failed and ignored loads do not call OnLoadData.
  EXPECT_EQ(loads, 3);
}

TEST(ResourceStrData, DefaultsAndLookUp) {
  TspResourceStrData strings;
  EXPECT_EQ(strings.CharSet(), 1);
  EXPECT_TRUE(strings.ResStrings().contains("MI_CLOSECAPTION=&Close"));
  EXPECT_TRUE(strings.ResStrings().contains("MSG_BTN_OK=OK"));
  EXPECT_EQ(strings.GetResString("closebutton_hint"), "Close");
  EXPECT_EQ(strings.GetResString("EDIT_COPY"), "Copy");
  // A key that is only the start of a stored key finds nothing.
  EXPECT_EQ(strings.GetResString("EDIT"), "");
  EXPECT_EQ(strings.GetResString("missing"), "");
  // The line without an equals sign is skipped, and the value is split at the first equals sign.
  // Looking up "a" finds "A=x=y" before "a=second", so lookups ignore letter case and take the
  // first match.
  strings.SetResStrings({"no equals sign", "A=x=y", "a=second"});
  EXPECT_EQ(strings.GetResString("a"), "x=y");
}
