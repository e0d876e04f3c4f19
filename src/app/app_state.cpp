/*
 * Keeps one list of listeners for each announcement. Each On… call appends a listener, and the
 * matching announcing method passes its arguments to every listener in turn. Listeners are never
 * removed, and a listener added twice runs twice.
 */
#include "app/app_state.h"

namespace {
// Each listener gets the same const references in turn. An exception from one listener leaves the
// loop, so the listeners after it are not called.
template <class Listener, class... Args>
void Announce(const std::vector<Listener>& listeners, const Args&... args) {
  for (const Listener& listener : listeners) listener(args...);
}
} // namespace

void TAppState::OnAccountChanged(TAccountListener listener) {
  FAccountChanged.push_back(std::move(listener));
}
void TAppState::AccountChanged(const TTableCursor& users) const {
  Announce(FAccountChanged, users);
}

void TAppState::OnAccountEditAsked(TAccountListener listener) {
  FAccountEditAsked.push_back(std::move(listener));
}
void TAppState::AccountEditAsked(const TTableCursor& users) const {
  Announce(FAccountEditAsked, users);
}

void TAppState::OnSearchAsked(TSearchListener listener) {
  FSearchAsked.push_back(std::move(listener));
}
void TAppState::SearchAsked(int fieldItem, const QString& text) const {
  Announce(FSearchAsked, fieldItem, text);
}

void TAppState::OnUserNameRemembered(TNameListener listener) {
  FUserNameRemembered.push_back(std::move(listener));
}
void TAppState::UserNameRemembered(const QString& userName) const {
  Announce(FUserNameRemembered, userName);
}

void TAppState::OnAnimalViewAsked(TListener listener) {
  FAnimalViewAsked.push_back(std::move(listener));
}
void TAppState::AnimalViewAsked() const {
  Announce(FAnimalViewAsked);
}

void TAppState::OnAccountRegistered(TNameListener listener) {
  FAccountRegistered.push_back(std::move(listener));
}
void TAppState::AccountRegistered(const QString& userName) const {
  Announce(FAccountRegistered, userName);
}
