#pragma once
// TImage: a picture on a form (logos, role and user pictures, animal pictures). Pictures are
// JPEG files decoded by our codec at about the size they are shown, so a huge file costs no
// more memory than the control; the scaled copy on screen is made once per picture and size,
// not in every paint.

#include <QDateTime>
#include <QImage>
#include <QWidget>

// Which file a picture was decoded from, as it was then, and for which box.
struct TPictureSource {
  QString Path;
  QDateTime Modified;
  qint64 Size = -1;
  QSize Box;
  bool operator==(const TPictureSource&) const = default;
};

class TImage : public QWidget {
  Q_OBJECT
public:
  explicit TImage(QWidget* parent = nullptr);

  const QImage& Picture() const { return FPicture; }
  // A picture set without a source (a built-in one) is never taken for a file's.
  void SetPicture(const QImage& value, const TPictureSource& source = {});
  const TPictureSource& Source() const { return FSource; }
  // The box a picture file is decoded for (LoadPicture, picture_loading.h): the control when it
  // scales its picture, none (full size) when it shows the picture as it is.
  QSize DecodeBox() const;

  // Centre the picture in the control.
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  // Scale to the control keeping the picture's proportions (only down, unless Stretch).
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);
  // Scale to the control (with Proportional: as large as fits).
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  // Stored with the control: pictures are opaque JPEGs, what lies behind shows around them.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }

  // Where the picture is drawn, in the control's coordinates.
  QRect PictureRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void Changed();

  QImage FPicture;
  TPictureSource FSource;
  // The picture at the size last painted; a new size scales again.
  QImage FScaled;
  bool FCenter = false;
  bool FProportional = false;
  bool FStretch = false;
  bool FTransparent = false;
};
