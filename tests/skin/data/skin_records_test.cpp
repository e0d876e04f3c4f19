/*
 * Tests the skin data records as a whole. Every registered record kind is filled from a generated
 * INI description, saved and read again. Separate tests pin the factories, registry entries, key
 * order, defaults and per-kind reading rules. TspSyntheticDescription walks a record's fields
 * through the visitor interface and builds the text that ExpectRoundTrip feeds to LoadFromIni, so
 * the visiting order must match the order SaveToIni writes. SavedKeys and Load are small helpers:
 * one saves a record to get its key list, the other reads a record from lines placed under a
 * "[rec]" section.
 */
#include "skin/data/record_registry.h"
#include "skin/data/skin_area.h"
#include "skin/data/skin_colors.h"
#include "skin/data/window_records.h"
#include "skin/render/skin_error.h"
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes, for every key a record visits, a canonical value that differs from the key's
// default, so a reader that drops or mistypes a key shows up in the saved text.
class TspSyntheticDescription final : public TspFieldVisitor {
public:
  // INI lines in visiting order, ready to follow a section header; the line entries of Lines
  // fields are added here but not to Keys.
  QStringList Output;
  // Every key given a value through Add, in order; its size feeds N(), so each value depends on
  // its position.
  QStringList Keys;

  // Adding 11 plus the position keeps the value off the default: a default of -1 at the third key
  // (N() is 2) writes 12.
  void Integer(const char* key, int&, int def) override {
    Add(key, QString::number(def + 11 + N()));
  }
  // XOR with a nonzero mask changes the colour; the int32 cast writes colours with the top bit set
  // as negative numbers, the form a saved colour takes, so the saved text can match.
  void Color(const char* key, TColor&, TColor def) override {
    Add(key, QString::number(std::int32_t(def ^ (0x102030u + TColor(N())))));
  }
  void Flag(const char* key, bool&) override { Add(key, "1"); }
  // Every argument sees the same N(), since Add runs after them, so at the fifth key this writes
  // "5,6".
  void Point(const char* key, TspPoint&) override {
    Add(key, QStringLiteral("%1,%2").arg(N() + 1).arg(N() + 2));
  }
  void Rect(const char* key, TspRect&) override {
    Add(key, QStringLiteral("%1,%2,%3,%4").arg(N()).arg(N() + 1).arg(N() + 2).arg(N() + 3));
  }
  void Text(const char* key, QString&, const char*) override {
    Add(key, QStringLiteral("text %1").arg(N()));
  }
  void FontStyle(const char* key, TspFontStyles&) override { Add(key, "fsbold,fsunderline"); }
  // Picks the literal after the default, wrapping at Count, so with Default 2 of 3 literals it
  // writes literal 0.
  void EnumValue(const char* key, int&, const TspEnumInfo& info) override {
    Add(key, QLatin1String(info.Literals[(info.Default + 1) % info.Count]));
  }
  // Only the count key goes through Add; the two line keys go straight to Output, so they are left
  // out of the duplicate and differs-from-default checks, and "first" carries the position counted
  // after the count key.
  void Lines(const char* key, QStringList&) override {
    const QString k = QLatin1String(key);
    Add(k + "linecount", "2");
    Output << k + "line0=first " + QString::number(N()) << k + "line1=second";
  }

private:
  int N() const { return int(Keys.size()); }
  void Add(const QString& key, const QString& value) {
    Output << key + u'=' + value;
    Keys << key;
  }
};

using RecordFactory = std::function<std::unique_ptr<TspSkinRecord>()>;

// Fills a record from a synthetic description, saves it, and checks that the saved text is
// the description itself and that a second record read from it is the same.
void ExpectRoundTrip(const RecordFactory& make) {
  // Each call to make gives a separate record: fresh keeps its defaults, loaded is read from the
  // synthetic text, and again is read from what loaded saved.
  const auto fresh = make();
  // Records without their own IDName get "rec" as the section name; ones that have one, such as
  // TspFormInfo with "FORMINFO", keep it.
  if (fresh->IDName.isEmpty()) fresh->IDName = QStringLiteral("rec");
  SCOPED_TRACE(fresh->ClassName());
  TspSyntheticDescription synthetic;
  // The visitor overrides never write through the field references, so fresh still holds its
  // defaults for the comparison further down.
  fresh->VisitFields(synthetic);
  ASSERT_FALSE(synthetic.Keys.isEmpty());

  QSet<QString> distinct;
  // Keys are compared lower-cased because lookups ignore key case ("SkinRect" is read through
  // "skinrect"), so two keys differing only in case would collide.
  for (const QString& k : synthetic.Keys) distinct.insert(k.toLower());
  EXPECT_EQ(distinct.size(), synthetic.Keys.size()) << "a key is visited twice";

  QStringList text{QStringLiteral("[%1]").arg(fresh->IDName)};
  text << synthetic.Output;
  const auto loaded = make();
  loaded->IDName = fresh->IDName;
  loaded->LoadFromIni(TspIniText::Parse(text));
  TspIniText saved;
  loaded->SaveToIni(saved);
  // Exact equality of lines ties the save order to the visit order and each value to its canonical
  // written form.
  EXPECT_EQ(saved.ToLines(), text);

  TspIniText defaults;
  fresh->SaveToIni(defaults);
  // Each key must read back differently from the default save, so a field that LoadFromIni skips,
  // or that SaveToIni writes from the wrong member, fails here.
  for (const QString& k : synthetic.Keys)
    EXPECT_NE(defaults.ReadString(fresh->IDName, k), saved.ReadString(fresh->IDName, k))
        << qPrintable(k);

  const auto again = make();
  again->IDName = fresh->IDName;
  again->LoadFromIni(saved);
  // Reading the saved text a second time must give a record equal to the first one read.
  EXPECT_TRUE(SameSkinRecord(*loaded, *again));
}

// Saves the record and returns its keys in written order, dropping the section header line and
// cutting each line at its first '='.
QStringList SavedKeys(const TspSkinRecord& record) {
  TspIniText ini;
  record.SaveToIni(ini);
  QStringList keys;
  for (const QString& line : ini.ToLines().mid(1)) keys << line.section(u'=', 0, 0);
  return keys;
}

// Reads a record of type R from lines placed under a "[rec]" section, with IDName set to match.
template <class R> std::unique_ptr<R> Load(const QStringList& lines) {
  auto record = std::make_unique<R>();
  record->IDName = QStringLiteral("rec");
  QStringList text{"[rec]"};
  text << lines;
  record->LoadFromIni(TspIniText::Parse(text));
  return record;
}

} // namespace

TEST(SkinRecords, EveryRegisteredKindRoundTrips) {
  // Each factory call builds a new record for the current type string; the lambda is used only
  // within its own loop step.
  for (const QString& type : ObjectRecordTypes())
    ExpectRoundTrip([&] { return CreateObjectRecord(type); });
  for (const QString& type : ControlRecordTypes())
    ExpectRoundTrip([&] { return CreateControlRecord(type); });
  ExpectRoundTrip([] { return std::make_unique<TspFormInfo>(); });
  ExpectRoundTrip([] { return std::make_unique<TspDataSkinPopupWindow>(); });
  ExpectRoundTrip([] { return std::make_unique<TspDataSkinHintWindow>(); });
  ExpectRoundTrip([] { return std::make_unique<TspDataSkinLayerFrame>(); });
  ExpectRoundTrip([] { return std::make_unique<TspSkinColors>(); });
}

TEST(SkinRecords, RegistriesMapTypesToKinds) {
  const std::pair<const char*, const char*> objects[] = {
      {"menuitem", "TspDataSkinMenuItem"},
      {"mainmenubaritem", "TspDataSkinMainMenuBarItem"},
      {"mainmenuitem", "TspDataSkinMainMenuItem"},
      {"captionmenubutton", "TspDataSkinCaptionMenuButton"},
      {"captiontab", "TspDataSkinCaptionTab"},
      {"stdbutton", "TspDataSkinStdButton"},
      {"mainmenubarbutton", "TspDataSkinMainMenuBarButton"},
      {"button", "TspDataSkinButton"},
      {"caption", "TspDataSkinCaption"},
      {"trackbar", "TspDataSkinTrackBar"},
      {"gauge", "TspDataSkinGauge"},
      {"framegauge", "TspDataSkinFrameGaugeObject"},
      {"frameregulator", "TspDataSkinFrameRegulatorObject"},
      {"label", "TspDataSkinLabel"},
      {"bitlabel", "TspDataSkinBitLabel"},
      {"switch", "TspDataSkinSwitch"},
      {"animate", "TspDataSkinAnimate"},
      {"userobject", "TspDataUserObject"},
  };
  const std::pair<const char*, const char*> controls[] = {
      {"slider", "TspDataSkinSlider"},
      {"bevel", "TspDataSkinBevel"},
      {"panel", "TspDataSkinPanelControl"},
      {"expanel", "TspDataSkinExPanelControl"},
      {"menubutton", "TspDataSkinMenuButtonControl"},
      {"button", "TspDataSkinButtonControl"},
      {"checkradio", "TspDataSkinCheckRadioControl"},
      {"gauge", "TspDataSkinGaugeControl"},
      {"splitter", "TspDataSkinSplitterControl"},
      {"trackbar", "TspDataSkinTrackBarControl"},
      {"label", "TspDataSkinLabelControl"},
      {"stdlabel", "TspDataSkinStdLabelControl"},
      {"bitlabel", "TspDataSkinBitLabelControl"},
      {"frameregulator", "TspDataSkinFrameRegulator"},
      {"framegauge", "TspDataSkinFrameGauge"},
      {"animate", "TspDataSkinAnimateControl"},
      {"updown", "TspDataSkinUpDownControl"},
      {"switch", "TspDataSkinSwitchControl"},
      {"grid", "TspDataSkinGridControl"},
      {"tab", "TspDataSkinTabControl"},
      {"mainmenubar", "TspDataSkinMainMenuBar"},
      {"controlbar", "TspDataSkinControlBar"},
      {"memo", "TspDataSkinMemoControl"},
      {"edit", "TspDataSkinEditControl"},
      {"checklistbox", "TspDataSkinCheckListBox"},
      {"listbox", "TspDataSkinListBox"},
      {"combobox", "TspDataSkinComboBox"},
      {"scrollbar", "TspDataSkinScrollBarControl"},
      {"spinedit", "TspDataSkinSpinEditControl"},
      {"scrollbox", "TspDataSkinScrollBoxControl"},
      {"treeview", "TspDataSkinTreeView"},
      {"listview", "TspDataSkinListView"},
      {"richedit", "TspDataSkinRichEdit"},
  };
  // The sizes tie the registries to these tables, so registering a new kind makes this test fail
  // until a row is added.
  EXPECT_EQ(ObjectRecordTypes().size(), qsizetype(std::size(objects)));
  EXPECT_EQ(ControlRecordTypes().size(), qsizetype(std::size(controls)));
  for (const auto& [type, kind] : objects) {
    const auto r = CreateObjectRecord(QString::fromLatin1(type));
    ASSERT_TRUE(r) << type;
    EXPECT_STREQ(r->ClassName(), kind);
  }
  for (const auto& [type, kind] : controls) {
    const auto r = CreateControlRecord(QString::fromLatin1(type));
    ASSERT_TRUE(r) << type;
    EXPECT_STREQ(r->ClassName(), kind);
  }
  // Types compare exactly; unknown types make nothing.
  EXPECT_FALSE(CreateControlRecord(u"appmenu"));
  EXPECT_FALSE(CreateControlRecord(u"Button"));
  // The object and control registries are separate: "edit" exists only as a control.
  EXPECT_FALSE(CreateObjectRecord(u"edit"));
  EXPECT_FALSE(CreateObjectRecord(u""));
}

// ReadSkinRegistry reads keys 0 to count-1, a missing key giving ""; with count=6 key 5 is missing
// and key 6 is never read.
TEST(SkinRecords, RegistryEntriesSplitAtTheFirstColon) {
  const auto ini =
      TspIniText::Parse({"[SKINCONTROLS]", "count=6", "0=button:button", "1=appmenu:appmenu",
                         "2=edit:edit", "3=nocolon", "4=odd:name:edit", "6=beyond:edit"});
  // The section is named in lower case here but upper case in the text, so section lookup ignores
  // case.
  const QStringList entries = ReadSkinRegistry(ini, "skincontrols");
  EXPECT_EQ(entries, QStringList({"button:button", "appmenu:appmenu", "edit:edit", "nocolon",
                                  "odd:name:edit", ""}));
  // What a loader makes of them: unknown types and entries without ":" make no record,
  // and the entries after them are read as usual.
  QStringList made;
  for (const QString& entry : entries) {
    const auto split = SplitRegistryEntry(entry);
    // "nocolon" gives no split, while "odd:name:edit" splits but its type "name:edit" matches no
    // control, so both make nothing.
    if (!split) continue;
    if (auto record = CreateControlRecord(split->Type))
      made << split->Name + u'=' + record->ClassName();
  }
  EXPECT_EQ(made, QStringList({"button=TspDataSkinButtonControl", "edit=TspDataSkinEditControl"}));
  const auto odd = SplitRegistryEntry(u"odd:name:edit");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->Name, "odd");
  EXPECT_EQ(odd->Type, "name:edit");

  // A negative count reads as no entries at all.
  EXPECT_TRUE(
      ReadSkinRegistry(TspIniText::Parse({"[SKINOBJECTS]", "count=-2"}), "skinobjects").isEmpty());
  // An impossibly large count is refused with EConvertError rather than read key by key.
  EXPECT_THROW(
      ReadSkinRegistry(TspIniText::Parse({"[SKINOBJECTS]", "count=2000000000"}), "skinobjects"),
      EConvertError);
}

TEST(SkinRecords, KeysAreWrittenBaseFirstAndAsSpelled) {
  TspDataSkinStdButton button;
  // Inherited keys come before the kind's own, and the list is compared exactly, so each key keeps
  // its spelling as written, disableskinrsect included.
  EXPECT_EQ(SavedKeys(button), QStringList({"hint",
                                            "rollup",
                                            "activepictureindex",
                                            "activemaskpictureindex",
                                            "skinrectinapicture",
                                            "cursorindex",
                                            "skinrect",
                                            "activeskinrect",
                                            "inactiveskinrect",
                                            "morphing",
                                            "morphkind",
                                            "glowlayerpictureindex",
                                            "glowlayermaskpictureindex",
                                            "glowlayeroffsetx",
                                            "glowlayeroffsety",
                                            "glowlayeralphablendvalue",
                                            "downrect",
                                            "disableskinrsect",
                                            "groupindex",
                                            "alphamaskpictureindex",
                                            "alphamaskactivepictureindex",
                                            "alphamaskinactivepictureindex",
                                            "command",
                                            "restorerect",
                                            "restoreactiverect",
                                            "restoredownrect",
                                            "restoreinactiverect",
                                            "restorehint"}));
  // A user object writes only these three keys, not the hint and picture keys the other objects
  // write.
  EXPECT_EQ(SavedKeys(TspDataUserObject()), QStringList({"rollup", "skinrect", "cursorindex"}));
  // Keys written with capitals keep that letter case in the saved text.
  EXPECT_TRUE(SavedKeys(TspDataSkinMainMenuItem()).contains("unenabledfontColor"));
  EXPECT_TRUE(SavedKeys(TspDataSkinCaptionTab()).contains("fontName"));
  EXPECT_TRUE(SavedKeys(TspDataSkinLabel()).contains("fontName"));
  EXPECT_TRUE(SavedKeys(TspDataSkinCaption()).contains("reflactioncolor"));
  // The frame's stretch flags come in a different order from the controls'.
  const QStringList form = SavedKeys(TspFormInfo());
  // The frame's stretch keys sit at positions 7 to 10 and the custom control's at 9 to 12.
  EXPECT_EQ(form.mid(7, 4),
            QStringList({"leftstretch", "rightstretch", "topstretch", "bottomstretch"}));
  const QStringList custom = SavedKeys(TspDataSkinCustomControl());
  EXPECT_EQ(custom.mid(9, 4),
            QStringList({"leftstretch", "topstretch", "rightstretch", "bottomstretch"}));
}

TEST(SkinRecords, NewRecordsAndMissingKeysHoldTheDefaults) {
  auto button = Load<TspDataSkinButtonControl>({"pictureindex=3", "fontheight=9"});
  EXPECT_EQ(button->pictureindex, 3);
  EXPECT_EQ(button->fontheight, 9);
  EXPECT_EQ(button->maskpictureindex, -1);
  EXPECT_EQ(button->fontname, "Tahoma");
  EXPECT_EQ(button->animateinterval, 25);
  EXPECT_EQ(button->glowlayeralphablendvalue, 255);
  EXPECT_EQ(button->stretchtype, TspStretchType::stFull);
  EXPECT_EQ(button->morphkind, TspMorphKind::mkDefault);
  // Reading again from a description without the keys brings the defaults back.
  button->LoadFromIni(TspIniText::Parse({"[other]", "pictureindex=5"}));
  // The record's own section "rec" is absent from this text, so every key reverts, even
  // pictureindex, which only the other section sets.
  EXPECT_EQ(button->pictureindex, -1);
  EXPECT_EQ(button->fontheight, 13);

  EXPECT_EQ(TspDataSkinStdLabelControl().activefontcolor, 16711680u);
  EXPECT_EQ(TspDataSkinBitLabel().transparentcolor, 16711935u);
  EXPECT_EQ(TspDataSkinControlBar().itemoffset2, 3);
  EXPECT_EQ(TspDataSkinListBox().bothhscrollbarname, "bothhscrollbar");
  EXPECT_EQ(TspDataSkinCaption().glowsize, 3);
  EXPECT_EQ(TspDataSkinCaptionMenuButton().rightoffset, 10);
  const TspDataSkinAnimate animate;
  EXPECT_EQ(animate.countframes, 1);
  EXPECT_EQ(animate.timerinterval, 50);
  EXPECT_EQ(animate.command, TspStdCommand::cmDefault);
  EXPECT_EQ(TspDataSkinFrameRegulator().framescount, 1);

  const TspFormInfo form;
  EXPECT_EQ(form.IDName, "FORMINFO");
  EXPECT_EQ(form.bgpictureindex, -1);
  EXPECT_EQ(form.mdibgpictureindex, -1);
  EXPECT_EQ(form.cursorindex, -1);
  EXPECT_EQ(form.formminwidth, 0);
  const TspDataSkinLayerFrame layer;
  EXPECT_EQ(layer.alphablendvalue, 255);
  EXPECT_EQ(layer.inactivealphablendvalue, 255);
  EXPECT_EQ(layer.blurmaskpictureindex, -1);
  EXPECT_FALSE(layer.ActiveBorder);
  EXPECT_EQ(TspDataSkinPopupWindow().windowpictureindex, -1);

  // Hints are "Tahoma" 12 until a skin is read; a skin without the key gives 13.
  TspDataSkinHintWindow hint;
  EXPECT_EQ(hint.fontname, "Tahoma");
  EXPECT_EQ(hint.fontheight, 12);
  EXPECT_EQ(hint.maskpictureindex, -1);
  hint.LoadFromIni(TspIniText::Parse({"[HintWindow]", "fontcolor=255"}));
  EXPECT_EQ(hint.fontheight, 13);
  EXPECT_EQ(hint.fontcolor, 255u);
}

TEST(SkinRecords, FrameCountIsAtLeastOne) {
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"0", 1}, {"-4", 1}, {"3", 3}, {"x", 1}};
  // Zero, negative and unreadable counts all end up as 1, while 3 is kept, for both frame kinds.
  for (const auto& c : cases) {
    EXPECT_EQ(Load<TspDataSkinFrameGauge>({QStringLiteral("framescount=") + c.value})->framescount,
              c.expected)
        << c.value;
    EXPECT_EQ(
        Load<TspDataSkinFrameRegulator>({QStringLiteral("framescount=") + c.value})->framescount,
        c.expected);
  }
}

TEST(SkinRecords, RestoreHintFollowsTheCommand) {
  const struct {
    const char* hint;
    const char* command;
    const char* restorehint;
    const char* expected;
  } cases[] = {
      {"Maximize", "cmmaximize", "", "Restore"},
      {"Minimize", "cmminimize", "", "Restore"},
      {"RollUp", "cmrollup", "", "Restore"},
      {"Roll Up", "cmrollup", "", "Restore"},
      {"Maximize", "cmminimize", "", ""},
      {"maximize", "cmmaximize", "", ""},
      {"Close", "cmclose", "", ""},
      {"Maximize", "cmmaximize", "Back", "Back"},
  };
  // restorehint becomes "Restore" only when it is empty and the hint equals the command's own text
  // with matching case; cmrollup accepts both "RollUp" and "Roll Up", and a non-empty restorehint
  // is kept as given.
  for (const auto& c : cases) {
    const QStringList lines{QStringLiteral("hint=") + c.hint,
                            QStringLiteral("command=") + c.command,
                            QStringLiteral("restorehint=") + c.restorehint};
    EXPECT_EQ(Load<TspDataSkinStdButton>(lines)->restorehint, c.expected) << c.hint;
    EXPECT_EQ(Load<TspDataSkinMainMenuBarButton>(lines)->restorehint, c.expected) << c.hint;
  }
}

TEST(SkinRecords, UserObjectReadsOnlyItsOwnKeys) {
  const auto user =
      Load<TspDataUserObject>({"hint=Help", "activepictureindex=4", "rollup=1", "skinrect=1,2,3,4",
                               "cursorindex=2", "glowlayeralphablendvalue=9"});
  EXPECT_TRUE(user->rollup);
  EXPECT_EQ(user->skinrect, (TspRect{1, 2, 3, 4}));
  EXPECT_EQ(user->cursorindex, 2);
  // hint, activepictureindex and glowlayeralphablendvalue are present in the text but are not
  // read, so they keep their defaults.
  EXPECT_EQ(user->hint, "");
  EXPECT_EQ(user->activepictureindex, -1);
  EXPECT_EQ(user->glowlayeralphablendvalue, 255);
}

TEST(SkinRecords, MalformedRectangleFailsTheRead) {
  // A malformed rectangle or point throws out of LoadFromIni itself, so the whole read fails
  // instead of one field taking a default.
  EXPECT_THROW(Load<TspDataSkinEditControl>({"buttonrect=1,2,,4"}), EConvertError);
  EXPECT_THROW(Load<TspFormInfo>({"lefttoppoint=1,2,3"}), EConvertError);
}

TEST(SkinRecords, SkinColors) {
  TspSkinColors colors;
  colors.LoadFromIni(TspIniText::Parse(
      {"[SKINCOLORS]", "cbtnface=4473924", "cbtntext=16777215", "cwindow=$00FF00FF"}));
  // Colours are read as integers, so both decimal and $-prefixed hex work; 4473924 is 0x444444.
  EXPECT_EQ(colors.cbtnface, 0x444444u);
  EXPECT_EQ(colors.cbtntext, 0xFFFFFFu);
  EXPECT_EQ(colors.cwindow, 0xFF00FFu);
  EXPECT_EQ(colors.c3dlight, 0u); // black when the skin leaves it out
  EXPECT_EQ(colors.c3ddkshadow, 0u);
}

TEST(SkinAreas, EntryParsing) {
  using F = std::array<bool, 5>;
  const struct {
    const char* entry;
    const char* name;
    TspRect rect;
    F flags;
  } cases[] = {
      {"caption:1,2,3,4;1,0,1,0,1", "caption", {1, 2, 3, 4}, {true, false, true, false, true}},
      {"a:b:5,6,7,8;1,1,1,1,1", "a:b", {5, 6, 7, 8}, {true, true, true, true, true}},
      {"x:1,2,3,4;1,1,1,1", "x", {1, 2, 3, 4}, {}},    // seven characters: no flags
      {"x:1,2,3,4;1,1,1,1,1,", "x", {1, 2, 3, 4}, {}}, // ten characters: no flags
      {"x:1,2,3,4;1;1,1,1,1,1", "x", {1, 2, 3, 41}, {true, true, true, true, true}},
      {"x:1,2,3,4", "x", {1, 2, 3, 4}, {}},
      {"x:;2,2,2,2,2", "x", {}, {}},
      {":1,2,3,4;0,0,0,0,1", "", {1, 2, 3, 4}, {false, false, false, false, true}},
  };
  for (const auto& c : cases) {
    // The name runs to the last colon and the rectangle to the last ';'. So in
    // "x:1,2,3,4;1;1,1,1,1,1" the rectangle text is "1,2,3,4;1", and its last field keeps the
    // digits 4 and 1, giving 41.
    const auto area = ParseSkinAreaEntry(QString::fromLatin1(c.entry));
    ASSERT_TRUE(area) << c.entry;
    EXPECT_EQ(area->IDName, c.name) << c.entry;
    EXPECT_EQ(area->AreaRect, c.rect) << c.entry;
    // A nine-character flag text is read, while seven or ten characters give none; each flag is
    // true only for '1', so "2,2,2,2,2" gives all false.
    EXPECT_EQ(area->Flags, c.flags) << c.entry;
  }
  // Without a colon there is no area, and a malformed rectangle throws just as ReadSkinRect does.
  EXPECT_FALSE(ParseSkinAreaEntry(u"nocolon;1,1,1,1,1"));
  EXPECT_THROW(ParseSkinAreaEntry(u"x:1,,3,4;0,0,0,0,0"), EConvertError);
  EXPECT_THROW(ParseSkinAreaEntry(u"x:1,2,3;0,0,0,0,0"), EConvertError);
}
