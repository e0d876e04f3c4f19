/*
 * Loads a skin into TspSkinData and tells the registered forms about it. Every load goes through
 * ChangeSkin: it announces the change and empties the skin. Then it runs a reader that fills
 * pictures and record lists from a compressed package or a description. Finally it gives the load
 * a fresh count, indexes the records by name and announces the end. Name lookups use the indexes
 * only while the indexed count equals the current count. Receivers are a process-wide list of
 * guarded QObject pointers, each sent the message synchronously with sendEvent.
 */
#include "skin/data/skin_data.h"

#include "skin/data/ini_text.h"
#include "skin/data/record_check.h"
#include "skin/data/record_registry.h"
#include "skin/data/resource_strings.h"
#include "skin/data/skin_list.h"
#include "skin/data/skin_messages.h"
#include "skin/data/skin_payload.h"
#include "skin/data/skin_values.h"
#include "skin/data/stored_skin.h"
#include "skin/render/bitmap.h"
#include "skin/render/skin_error.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>

namespace {

// Load counts are unique in the process, not only per skin data object: what was resolved
// under one count can never be taken for current in another object at the same address.
quint64 NextLoadCount() {
  // Starts at 0 and is pre-incremented, so the first count handed out is 1 and the counter gives
  // each caller a different value.
  static std::atomic<quint64> last{0};
  return ++last;
}

// Returns the first match, as IndexRecords keeps the first index of a name, so indexed and
// unindexed lookups agree when names repeat.
template <class List> int FindByName(const List& list, const QString& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->IDName == name) return int(i);
  return -1;
}

// Adds the lines `record` read to `total`; past what one skin may hold, the load fails.
void CountRecordLines(TspSkinRecord& record, qsizetype& total) {
  // The total runs across objects and controls of one load. It throws after the record is already
  // in its list, and ChangeSkin's catch then clears the lists.
  total += SkinRecordLineCount(record);
  if (total > TspSkinData::MaxRecordLines)
    throw EOutOfResources("Skin description: more lines than one skin may hold");
}

} // namespace

TspSkinData::TspSkinData(QObject* owner) : QObject(owner), FLoadCount(NextLoadCount()) {}

TspSkinData::~TspSkinData() = default;

// The list is stored even while designing. A skin loads only when FSkinIndex falls within the new
// list, so an index set before any list existed takes effect here.
void TspSkinData::SetSkinList(TspCompressedSkinList* value) {
  FSkinList = value;
  if (FDesigning || !value) return;
  if (FSkinIndex >= 0 && FSkinIndex < value->Skins().Count())
    LoadCompressedStoredSkin(&value->Skins()[FSkinIndex].StoredSkin());
}

void TspSkinData::SetSkinIndex(int value) {
  if (value == FSkinIndex) return;
  // With no list, any value is kept unchecked, for SetSkinList to apply later.
  if (!FSkinList) {
    FSkinIndex = value;
    return;
  }
  // With a list, an out-of-range value is ignored: FSkinIndex stays as it was and nothing loads.
  if (value < 0 || value >= FSkinList->Skins().Count()) return;
  FSkinIndex = value;
  if (!FDesigning) LoadCompressedStoredSkin(&FSkinList->Skins()[value].StoredSkin());
}

// No equality check, so setting the same package again reloads it.
void TspSkinData::SetCompressedStoredSkin(TspCompressedStoredSkin* value) {
  FCompressedStoredSkin = value;
  if (!FDesigning && value) LoadCompressedStoredSkin(value);
}

// Broadcasts on every call, whether the value changed or not, and without the FLoading check that
// the three flag setters below make.
void TspSkinData::SetResourceStrData(TspResourceStrData* value) {
  FResourceStrData = value;
  if (!FDesigning) BroadcastSkinMessage(SkinMsgResourceStrings);
}

void TspSkinData::SetSkinnableForm(bool value) {
  if (value == FSkinnableForm) return;
  FSkinnableForm = value;
  if (!FDesigning && !FLoading) BroadcastSkinMessage(SkinMsgSkinnableForm);
}

void TspSkinData::SetShowLayeredBorders(bool value) {
  if (value == FShowLayeredBorders) return;
  FShowLayeredBorders = value;
  if (!FDesigning && !FLoading) BroadcastSkinMessage(SkinMsgLayeredBorders);
}

void TspSkinData::SetAeroBlurEnabled(bool value) {
  if (value == FAeroBlurEnabled) return;
  FAeroBlurEnabled = value;
  if (!FDesigning && !FLoading) BroadcastSkinMessage(SkinMsgAeroBlur);
}

// Until IndexRecords has run for the current count, as during a load while ObjectList grows, this
// searches the list; afterwards it is a single hash lookup. Both paths give -1 for an unknown
// name.
int TspSkinData::FindObjectData(const QString& name) const {
  if (FIndexedLoad != FLoadCount) return FindByName(ObjectList, name);
  return FObjectIndex.value(name, -1);
}

int TspSkinData::FindControlData(const QString& name) const {
  if (FIndexedLoad != FLoadCount) return FindByName(ControlList, name);
  return FControlIndex.value(name, -1);
}

// An index out of range gives false. Without current indexes, RecordDrawable is computed on the
// spot against ActivePictures.
bool TspSkinData::ControlDrawable(int index) const {
  if (index < 0 || size_t(index) >= ControlList.size()) return false;
  if (FIndexedLoad != FLoadCount)
    return RecordDrawable(*ControlList[size_t(index)], ActivePictures);
  return FControlDrawable[size_t(index)];
}

// The first record of a name wins: a later duplicate keeps its slot in the list but cannot be
// found by name. FControlDrawable is computed against ActivePictures as they are now, so changing
// the pictures calls for a new index.
void TspSkinData::IndexRecords() {
  FObjectIndex.clear();
  for (size_t i = 0; i < ObjectList.size(); ++i)
    if (!FObjectIndex.contains(ObjectList[i]->IDName))
      FObjectIndex.insert(ObjectList[i]->IDName, int(i));
  FControlIndex.clear();
  FControlDrawable.assign(ControlList.size(), false);
  for (size_t i = 0; i < ControlList.size(); ++i) {
    const TspDataSkinControl& record = *ControlList[i];
    if (!FControlIndex.contains(record.IDName)) FControlIndex.insert(record.IDName, int(i));
    FControlDrawable[i] = RecordDrawable(record, ActivePictures);
  }
  FIndexedLoad = FLoadCount;
}

// For callers that change lists or pictures in place. It drops cached images and takes a new
// count, so holders of a resolved index look the name up again, then rebuilds the indexes.
void TspSkinData::RecordsChanged() {
  FImageCache.Clear();
  FLoadCount = NextLoadCount();
  IndexRecords();
}

void TspSkinData::LoadCompressedStoredSkin(TspCompressedStoredSkin* skin) {
  // A null or empty package returns before any message is sent.
  if (!skin || skin->IsEmpty()) return;

  // Inflate and read the version before announcing anything, so a package that cannot be
  // read at all leaves the skin in use untouched.
  QBuffer payload;
  payload.setData(skin->Decompress());
  payload.open(QIODevice::ReadOnly);
  TspPayloadReader reader(payload);
  const int version = reader.ReadVersion();
  // A version above kMaxPayloadVersion also returns silently. Lower versions choose their slot
  // layout in ReadPayload.
  if (version > kMaxPayloadVersion) return;

  ChangeSkin([&] { ReadPayload(reader, version); });
}

// The copies are taken before ChangeSkin because its ClearSkin resets these members; when
// `pictures` is this object, reading them afterwards would give empty images.
void TspSkinData::LoadDescription(const QByteArray& description, const TspSkinData& pictures) {
  // Implicitly shared: taking the pictures copies no pixels (and `pictures` may be this).
  const QImage picture = pictures.Picture, inactive = pictures.InactivePicture,
               mask = pictures.MaskPicture, rollUp = pictures.RollUpPicture,
               rollUpMask = pictures.RollUpMaskPicture;
  const std::vector<QImage> active = pictures.ActivePictures;
  ChangeSkin([&] {
    Picture = picture;
    InactivePicture = inactive;
    MaskPicture = mask;
    RollUpPicture = rollUp;
    RollUpMaskPicture = rollUpMask;
    ActivePictures = active;
    ReadDescription(TspIniText::ParseBytes(description));
  });
}

void TspSkinData::ChangeSkin(const std::function<void()>& read) {
  // Handlers of the before-change message already see the skin as empty and changing.
  FIsEmpty = true;
  FIsChangingSkin = true;
  // Whatever happens below, no frame may be left waiting for the end of a change.
  const auto changed = qScopeGuard([this] { FIsChangingSkin = false; });
  BroadcastSkinMessage(SkinMsgBeforeChange);
  // The skin is cleared before reading because ReadDescription and ReadPayload only append to the
  // lists.
  ClearSkin();
  try {
    read();
  } catch (...) {
    // The forms have dropped their records: complete the change with the empty skin so
    // they rebuild in their plain look, then report.
    ClearSkin();
    // On failure the forms still get the change and after-change messages, now for the cleared
    // skin; FIsEmpty stays true and the exception goes on to the caller.
    BroadcastSkinMessage(SkinMsgChange);
    FIsChangingSkin = false;
    BroadcastSkinMessage(SkinMsgAfterChange);
    throw;
  }
  // Records resolved while the load ran (none found) are stale now.
  FLoadCount = NextLoadCount();
  IndexRecords();
  FIsEmpty = false;
  // OnLoadData runs after indexing and before the forms get the change message, so it can already
  // find records by name.
  if (OnLoadData) OnLoadData(this);
  BroadcastSkinMessage(SkinMsgChange);
  // FIsChangingSkin is false before AfterChange goes out. The scope guard matters only when a
  // handler or the reader throws.
  FIsChangingSkin = false;
  BroadcastSkinMessage(SkinMsgAfterChange);
}

void TspSkinData::ReadPayload(TspPayloadReader& reader, int version) {
  // Each slot takes one image from the stream in turn; the switch only picks which member receives
  // it.
  for (TspPayloadSlot slot : PayloadSlots(version)) {
    QImage image = reader.ReadSlot();
    switch (slot) {
    case TspPayloadSlot::Picture:
      Picture = std::move(image);
      break;
    case TspPayloadSlot::InactivePicture:
      InactivePicture = std::move(image);
      break;
    case TspPayloadSlot::MaskPicture:
      MaskPicture = std::move(image);
      break;
    case TspPayloadSlot::RollUpPicture:
      RollUpPicture = std::move(image);
      break;
    case TspPayloadSlot::RollUpMaskPicture:
      RollUpMaskPicture = std::move(image);
      break;
    }
  }
  // No reserve from the count: each picture has to be present in the stream.
  const int count = reader.ReadActiveCount();
  // A count of 0 or below reads no picture.
  for (int i = 0; i < count; ++i) ActivePictures.push_back(reader.ReadPicture());
  // The rest of the stream is the description text.
  ReadDescription(TspIniText::ParseBytes(reader.ReadRest()));
}

// Both loaders fill ActivePictures before calling this, and BuildLayerFrameBorders below depends
// on it. MaskName is read before NormalizeFormInfo, which uses it.
void TspSkinData::ReadDescription(const TspIniText& ini) {
  SkinName = ini.ReadString("VERSION", "skinname");
  SkinAuthor = ini.ReadString("VERSION", "skinauthor");
  AuthorEmail = ini.ReadString("VERSION", "authoremail");
  AuthorURL = ini.ReadString("VERSION", "authorurl");
  SkinComments = ini.ReadString("VERSION", "skincomments");

  PictureName = ini.ReadString("PICTURES", "picture");
  MaskName = ini.ReadString("PICTURES", "mask");
  RollUpPictureName = ini.ReadString("PICTURES", "rolluppicture");
  RollUpMaskName = ini.ReadString("PICTURES", "rollupmask");
  ActivePictureNames = ReadSkinList(ini, "PICTURES", "activepictures");

  FormInfo.LoadFromIni(ini);
  NormalizeFormInfo();
  PopupWindow.LoadFromIni(ini);
  LayerFrame.LoadFromIni(ini);
  BuildLayerFrameBorders();
  HintWindow.LoadFromIni(ini);
  SkinColors.LoadFromIni(ini);

  // Entries without ":" are dropped.
  for (const QString& entry : ReadSkinRegistry(ini, "SKINAREAS"))
    if (auto area = ParseSkinAreaEntry(entry)) AreaList.push_back(std::move(area));

  // One running total for objects and controls, so the limit applies to the whole description.
  qsizetype lines = 0;
  for (const QString& entry : ReadSkinRegistry(ini, "SKINOBJECTS")) {
    const auto e = SplitRegistryEntry(entry);
    // Entries that do not split, or that name a type no record kind is created for, are skipped
    // without error.
    if (!e) continue;
    auto record = CreateObjectRecord(e->Type);
    if (!record) continue;
    record->IDName = e->Name;
    ObjectList.push_back(std::move(record));
    TspDataSkinObject& object = *ObjectList.back();
    object.LoadFromIni(ini);
    CountRecordLines(object, lines);
  }

  for (const QString& entry : ReadSkinRegistry(ini, "SKINCONTROLS")) {
    const auto e = SplitRegistryEntry(entry);
    if (!e) continue;
    auto record = CreateControlRecord(e->Type);
    if (!record) continue;
    record->IDName = e->Name;
    ControlList.push_back(std::move(record));
    ControlList.back()->LoadFromIni(ini);
    CountRecordLines(*ControlList.back(), lines);
  }
}

// With a mask named, maskrectarea grows to cover the client rect. For example, 10,10,90,90 against
// a client rect of 5,20,95,80 gives 5,10,95,90.
void TspSkinData::NormalizeFormInfo() {
  TspFormInfo& f = FormInfo;
  const TspRect& c = f.clientrect;
  if (!MaskName.isEmpty()) {
    if (f.maskrectarea.IsEmpty()) {
      f.maskrectarea = c;
    } else {
      f.maskrectarea.Left = std::min(f.maskrectarea.Left, c.Left);
      f.maskrectarea.Top = std::min(f.maskrectarea.Top, c.Top);
      f.maskrectarea.Right = std::max(f.maskrectarea.Right, c.Right);
      f.maskrectarea.Bottom = std::max(f.maskrectarea.Bottom, c.Bottom);
    }
    const auto fill = [](TspPoint& hit, const TspPoint& corner) {
      // A hit-test corner with either coordinate 0 counts as unset and takes the matching corner
      // point.
      if (hit.X == 0 || hit.Y == 0) hit = corner;
    };
    fill(f.hittestlefttoppoint, f.lefttoppoint);
    fill(f.hittestrighttoppoint, f.righttoppoint);
    fill(f.hittestleftbottompoint, f.leftbottompoint);
    fill(f.hittestrightbottompoint, f.rightbottompoint);
  }
  // Skipped when the two points share an X or a Y, as when both are (0,0). Otherwise each corner
  // is pulled inside the client rect; for example, lefttoppoint (3,4) with client left 5 and top
  // 20 becomes (5,20).
  if (f.rightbottompoint.X != f.lefttoppoint.X && f.rightbottompoint.Y != f.lefttoppoint.Y) {
    f.lefttoppoint.X = std::max(f.lefttoppoint.X, c.Left);
    f.lefttoppoint.Y = std::max(f.lefttoppoint.Y, c.Top);
    f.righttoppoint.X = std::min(f.righttoppoint.X, c.Right);
    f.righttoppoint.Y = std::max(f.righttoppoint.Y, c.Top);
    f.leftbottompoint.X = std::max(f.leftbottompoint.X, c.Left);
    f.leftbottompoint.Y = std::min(f.leftbottompoint.Y, c.Bottom);
    f.rightbottompoint.X = std::min(f.rightbottompoint.X, c.Right);
    f.rightbottompoint.Y = std::min(f.rightbottompoint.Y, c.Bottom);
  }
}

// Both borders are reset first, so a failed build leaves a border null instead of keeping the
// previous skin's. Each border is a picture whose alpha comes from its mask picture, and both
// indexes must pass ValidPictureIndex.
void TspSkinData::BuildLayerFrameBorders() {
  LayerFrame.ActiveBorder.reset();
  LayerFrame.InactiveBorder.reset();
  const auto build = [this](int pictureIndex, int maskIndex) -> std::unique_ptr<TspBitmap> {
    if (!ValidPictureIndex(pictureIndex) || !ValidPictureIndex(maskIndex)) return nullptr;
    auto border = std::make_unique<TspBitmap>();
    border->Assign(ActivePictures[size_t(pictureIndex)]);
    TspBitmap mask;
    mask.Assign(ActivePictures[size_t(maskIndex)]);
    AlphaFromMask(*border, mask);
    border->CheckAlpha();
    return border;
  };
  LayerFrame.ActiveBorder = build(LayerFrame.pictureindex, LayerFrame.maskpictureindex);
  LayerFrame.InactiveBorder =
      build(LayerFrame.inactivepictureindex, LayerFrame.inactivemaskpictureindex);
}

void TspSkinData::SetSystemColors() {
  // The platform's system colours as Qt's palette names them:
  //   cbtnface        Button            cbtntext        ButtonText
  //   cwindow         Base              cwindowtext     Text
  //   chighlight      Highlight         chighlighttext  HighlightedText
  //   cbtnhighlight   Light             cbtnshadow      Dark
  //   c3dlight        Midlight          c3ddkshadow     Shadow
  const QPalette pal = QGuiApplication::palette();
  // Each colour role goes through QColorToColor, so SkinColors holds the skin's own colour type.
  const auto c = [&pal](QPalette::ColorRole role) { return QColorToColor(pal.color(role)); };
  SkinColors.cbtnface = c(QPalette::Button);
  SkinColors.cbtntext = c(QPalette::ButtonText);
  SkinColors.cwindow = c(QPalette::Base);
  SkinColors.cwindowtext = c(QPalette::Text);
  SkinColors.chighlight = c(QPalette::Highlight);
  SkinColors.chighlighttext = c(QPalette::HighlightedText);
  SkinColors.cbtnhighlight = c(QPalette::Light);
  SkinColors.cbtnshadow = c(QPalette::Dark);
  SkinColors.c3dlight = c(QPalette::Midlight);
  SkinColors.c3ddkshadow = c(QPalette::Shadow);
}

// Called from ClearSkin, so an emptied skin carries the platform's colours. ReadDescription's
// SkinColors.LoadFromIni runs after this.
void TspSkinData::ClearSkin() {
  FImageCache.Clear();
  // The lists grow while a load reads them: they are searched until it indexes them.
  FLoadCount = NextLoadCount();
  AreaList.clear();
  ObjectList.clear();
  ControlList.clear();
  ActivePictures.clear();
  PopupWindow.windowpictureindex = -1;
  PopupWindow.maskpictureindex = -1;
  HintWindow.windowpictureindex = -1;
  HintWindow.maskpictureindex = -1;
  LayerFrame.pictureindex = -1;
  LayerFrame.inactivepictureindex = -1;
  // Runs after ActivePictures is cleared and the layer picture indexes are set to -1, so it builds
  // from the emptied list.
  BuildLayerFrameBorders();
  ActivePictureNames.clear();
  SetSystemColors();
  Picture = QImage();
  InactivePicture = QImage();
  MaskPicture = QImage();
  RollUpPicture = QImage();
  RollUpMaskPicture = QImage();
  PictureName.clear();
  MaskName.clear();
  RollUpPictureName.clear();
  RollUpMaskName.clear();
  FIsEmpty = true;
}

namespace {
// Registration order, which follows the order the forms were made: deterministic, unlike
// the platform's set of top-level widgets.
std::vector<QPointer<QObject>>& Receivers() {
  static std::vector<QPointer<QObject>> receivers;
  return receivers;
}
} // namespace

// Dead pointers are pruned on each call. A null receiver, or one already listed, is ignored, so
// registering twice keeps the first position.
void TspSkinData::AddSkinReceiver(QObject* receiver) {
  auto& receivers = Receivers();
  std::erase_if(receivers, [](const QPointer<QObject>& r) { return r.isNull(); });
  if (!receiver || std::find(receivers.begin(), receivers.end(), receiver) != receivers.end())
    return;
  receivers.emplace_back(receiver);
}

// Example: receivers A, B and C, with C the owner and no layered borders, get the message in the
// order C, A, B. With layered borders and a layer picture, the owner has no special place and the
// order is C, B, A.
void TspSkinData::BroadcastSkinMessage(int message) {
  const auto send = [this, message](QObject* form) {
    TspSkinMessageEvent event(message, this);
    QCoreApplication::sendEvent(form, &event);
  };

  // With no layered border the owning form rebuilds first, ahead of the others.
  std::erase_if(Receivers(), [](const QPointer<QObject>& r) { return r.isNull(); });
  // The owner is the QObject passed to the constructor. It is sent first only if it is also a
  // registered receiver.
  QObject* owner = parent();
  const bool ownerReceives =
      std::find(Receivers().begin(), Receivers().end(), owner) != Receivers().end();
  if (owner && ownerReceives && !FShowLayeredBorders)
    send(owner);
  else
    owner = nullptr;

  // A receiver handling a message may close another: guarded pointers skip it then.
  std::vector<QPointer<QObject>> forms;
  for (const QPointer<QObject>& r : Receivers())
    if (r != owner) forms.push_back(r);

  // Layered borders are painted under their forms: walk the list backwards then.
  if (FShowLayeredBorders && LayerFrame.pictureindex != -1)
    std::reverse(forms.begin(), forms.end());
  // A receiver destroyed by an earlier handler is null here and is skipped.
  for (const QPointer<QObject>& form : forms)
    if (form) send(form);
}
