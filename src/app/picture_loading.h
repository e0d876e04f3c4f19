#pragma once
// The one way the screens put a picture file of img/ on screen. Each screen decides what a
// missing picture means (some report it, some keep the picture they had); a picture that is
// there but cannot be read is always handled here alike: reported with code 492 naming the
// file, the images left as they were, and the screen's handler goes on.

#include <QString>
#include <vector>

class TPageShell;
class TImage;

enum class TPictureLoad { Shown, Missing, Unreadable };
// Whether an unreadable picture is reported (code 492 naming the file) or only left out.
enum class TPictureErrors { Report, Quiet };

// Finds img/<name>.jpg (PictureFile) and shows it in every image, decoded once at the size the
// largest of them shows it. Images that already show that file, unchanged, at that size are
// not decoded again: moving through rows of one kind or role costs no decode.
TPictureLoad LoadPicture(TPageShell& shell, const QString& name, const std::vector<TImage*>& images,
                         TPictureErrors errors = TPictureErrors::Report);
