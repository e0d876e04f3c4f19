#pragma once
// The pictures the screens name from database text (a kind, an animal's name and ID, an
// account's own picture). Such text is typed by people, so a name is only ever resolved to
// a file inside the working directory's img folder: "../cfg/Data", an absolute path or a
// symbolic link that leads out of img names no picture.
//
// Names are found without regard to letter case, as on the case-blind file systems pictures
// are often copied from: "Dog" finds img/dog.JPG. When several entries differ only in case,
// the one spelt exactly as asked wins, otherwise the first in code-point order (the same
// one every time, whatever order the file system lists them in).

#include <QString>

// The full path of img/<name>.jpg in the current working directory when it stays inside img/
// and is a plain file; empty otherwise. Each folder on the way is read at most once.
QString PictureFile(const QString& name);
