#pragma once
// What the pages announce to each other instead of reaching into each other's widgets: an
// account logged in or changed, its edit asked for, a search asked for, a remembered user
// name read, an account registered, an animal asked to be shown. Each announcement calls its
// listeners in the order they were added; what a listener throws goes on to the announcer, as a
// direct call would.

#include <QString>
#include <functional>
#include <vector>

class TTableCursor;

class TAppState {
public:
  using TAccountListener = std::function<void(const TTableCursor& users)>;
  using TSearchListener = std::function<void(int fieldItem, const QString& text)>;
  using TNameListener = std::function<void(const QString& userName)>;
  using TListener = std::function<void()>;

  // The account's row is current in `users`: after a login or a stored edit.
  void OnAccountChanged(TAccountListener listener);
  void AccountChanged(const TTableCursor& users) const;
  // The account's edit asked for, its row current in `users`.
  void OnAccountEditAsked(TAccountListener listener);
  void AccountEditAsked(const TTableCursor& users) const;
  // A Browse search asked for: the field list's item and the text.
  void OnSearchAsked(TSearchListener listener);
  void SearchAsked(int fieldItem, const QString& text) const;
  // The settings name a user name to offer at the next login.
  void OnUserNameRemembered(TNameListener listener);
  void UserNameRemembered(const QString& userName) const;
  // A new account stored under `userName`, to log in with next.
  void OnAccountRegistered(TNameListener listener);
  void AccountRegistered(const QString& userName) const;
  // The animal of the cursor's current row asked to be shown on its own page.
  void OnAnimalViewAsked(TListener listener);
  void AnimalViewAsked() const;

private:
  std::vector<TAccountListener> FAccountChanged;
  std::vector<TAccountListener> FAccountEditAsked;
  std::vector<TSearchListener> FSearchAsked;
  std::vector<TNameListener> FUserNameRemembered;
  std::vector<TNameListener> FAccountRegistered;
  std::vector<TListener> FAnimalViewAsked;
};
