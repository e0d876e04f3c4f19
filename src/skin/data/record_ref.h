#pragma once
// A control record a control reads beside its own, named once and found by index after:
// the name is looked up again only when the skin or its load changes, so a paint reads the
// record by index.

#include "skin/data/control_records.h"
#include "skin/data/skin_data.h"

#include <QString>
#include <utility>

template <class R> class TspControlRecordRef {
public:
  explicit TspControlRecordRef(QString name) : FName(std::move(name)) {}

  // The first record of the name in `skin` when it is of kind R, else none (as for no skin
  // or an empty one).
  const R* Get(const TspSkinData* skin) {
    if (!skin || skin->IsEmpty()) return nullptr;
    if (skin != FSkin || skin->LoadCount() != FLoad) {
      FSkin = skin;
      FLoad = skin->LoadCount();
      FIndex = skin->FindControlData(FName);
    }
    if (FIndex < 0 || size_t(FIndex) >= skin->ControlList.size()) return nullptr;
    return dynamic_cast<const R*>(skin->ControlList[size_t(FIndex)].get());
  }

private:
  QString FName;
  // What the index was found in; the skin's address is only compared.
  const TspSkinData* FSkin = nullptr;
  quint64 FLoad = 0;
  int FIndex = -1;
};
