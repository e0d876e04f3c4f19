/*
 * Declares each object record kind's fields as plain public members that VisitFields fills by key.
 * The kinds form a tree under TspDataSkinObject: buttons, captions, menu items, labels, gauges and
 * the others add fields to the object's fields, while a few kinds add none and take their parent's
 * fields, keys and defaults whole. Each kind that adds fields calls ResetFields again in its own
 * constructor. While a base constructor runs, a virtual call reaches only that base's override, so
 * the kind's own call is what covers its own keys.
 */
#pragma once
// Records of skin objects, the parts of a window frame: one class per record kind of the
// [SKINOBJECTS] registry, each field named by its key. The keys each kind reads, in order,
// are in object_records.cpp; a new record holds the defaults of all of them.

#include "skin/data/skin_record.h"

// Root of every kind in this file. All of its fields belong to every derived record, whichever
// keys that kind visits.
class TspDataSkinObject : public TspSkinRecord {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinObject)
  TspDataSkinObject() { ResetFields(); }
  QString hint;
  bool rollup;
  // Like every picture index field in these records, this one defaults to -1.
  int activepictureindex;
  int activemaskpictureindex;
  bool skinrectinapicture;
  // Defaults to -1.
  int cursorindex;
  TspRect skinrect;
  TspRect activeskinrect;
  TspRect inactiveskinrect;
  bool morphing;
  // Visited through the visitor's Enum call, which is given no explicit default.
  TspMorphKind morphkind;
  int glowlayerpictureindex;
  int glowlayermaskpictureindex;
  int glowlayeroffsetx;
  int glowlayeroffsety;
  // Defaults to 255; the two glow offsets above default to 0.
  int glowlayeralphablendvalue;
  void VisitFields(TspFieldVisitor& v) override;
};

// Declares no constructor, so a new record gets only the object record's constructor and its
// reset.
class TspDataUserObject : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataUserObject)
  // Reads only "rollup", "skinrect" and "cursorindex"; the other fields of the object
  // record keep their defaults.
  void VisitFields(TspFieldVisitor& v) override;
};

// Adds the pressed and disabled rectangles and the alpha-mask picture indexes to the object
// record.
class TspDataSkinButton : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinButton)
  TspDataSkinButton() { ResetFields(); }
  TspRect downrect;
  TspRect disableskinrsect;
  // Defaults to -1.
  int groupindex;
  int alphamaskpictureindex;
  int alphamaskactivepictureindex;
  int alphamaskinactivepictureindex;
  void VisitFields(TspFieldVisitor& v) override;
};

// The only kind in this file that overrides AfterLoad.
class TspDataSkinStdButton : public TspDataSkinButton {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinStdButton)
  TspDataSkinStdButton() { ResetFields(); }
  TspStdCommand command;
  TspRect restorerect;
  TspRect restoreactiverect;
  TspRect restoredownrect;
  TspRect restoreinactiverect;
  // Stays empty unless the description sets it or AfterLoad derives "Restore" from hint and
  // command.
  QString restorehint;
  void VisitFields(TspFieldVisitor& v) override;

protected:
  void AfterLoad() override;
};

// Adds no fields and does not override VisitFields, so it reads exactly the standard button's keys
// and keeps its AfterLoad.
class TspDataSkinMainMenuBarButton : public TspDataSkinStdButton {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinMainMenuBarButton)
};

// A button with its own text. The font fields default to "Tahoma" at height 13, and the offsets to
// 10.
class TspDataSkinCaptionMenuButton : public TspDataSkinButton {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinCaptionMenuButton)
  TspDataSkinCaptionMenuButton() { ResetFields(); }
  QString fontname;
  int fontheight;
  TspFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  TColor downfontcolor;
  TColor inactivefontcolor;
  int leftoffset;
  int rightoffset;
  int topposition;
  TspRect clientrect;
  void VisitFields(TspFieldVisitor& v) override;
};

// Like the caption menu button, but without an inactive font colour.
class TspDataSkinCaptionTab : public TspDataSkinButton {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinCaptionTab)
  TspDataSkinCaptionTab() { ResetFields(); }
  QString fontname;
  int fontheight;
  TspFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  TColor downfontcolor;
  int leftoffset;
  int rightoffset;
  int topposition;
  TspRect clientrect;
  void VisitFields(TspFieldVisitor& v) override;
};

// The window caption record, carrying text, frame, animation, glow, reflection and divider fields.
class TspDataSkinCaption : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinCaption)
  TspDataSkinCaption() { ResetFields(); }
  bool defaultcaption;
  TspRect textrect;
  QString fontname;
  int fontheight;
  TspFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  // Read with the visitor's Enum call. TspDataSkinLabel reads its own alignment in the same way.
  TspAlignment alignment;
  bool shadow;
  TColor shadowcolor;
  bool light;
  TColor lightcolor;
  TColor activelightcolor;
  TColor activeshadowcolor;
  TspRect framerect;
  TspRect activeframerect;
  TspRect frametextrect;
  int frameleftoffset;
  int framerightoffset;
  bool stretcheffect;
  TspRect animateskinrect;
  int framecount;
  int animateinterval;
  bool inactiveanimation;
  bool fullframe;
  bool vistagloweffect;
  bool vistaglowinactiveeffect;
  bool gloweffect;
  bool glowinactiveeffect;
  int glowsize;
  TColor glowcolor;
  TColor glowactivecolor;
  int glowoffset;
  bool reflectioneffect;
  TColor reflactioncolor;
  TColor reflactionactivecolor;
  int reflectionoffset;
  TspRect dividerrect;
  TspRect inactivedividerrect;
  bool dividertransparent;
  TColor dividertransparentcolor;
  int quickbuttonalphamaskpictureindex;
  void VisitFields(TspFieldVisitor& v) override;
};

// A popup menu item, with divider fields and normal and active check, radio and arrow image
// rectangles.
class TspDataSkinMenuItem : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinMenuItem)
  TspDataSkinMenuItem() { ResetFields(); }
  int itemleftoffset;
  int itemrightoffset;
  TspRect dividerrect;
  int dividerleftoffset;
  int dividerrightoffset;
  TspRect textrect;
  TspRect imagerect;
  QString fontname;
  int fontheight;
  TspFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  TColor unenabledfontcolor;
  bool stretcheffect;
  bool inactivestretcheffect;
  bool dividerstretcheffect;
  TspRect animateskinrect;
  int framecount;
  int animateinterval;
  bool inactiveanimation;
  bool useimagecolor;
  TColor imagecolor;
  TColor activeimagecolor;
  bool inactivetransparent;
  TspRect checkimagerect;
  TspRect activecheckimagerect;
  TspRect radioimagerect;
  TspRect activeradioimagerect;
  TspRect arrowimagerect;
  TspRect activearrowimagerect;
  void VisitFields(TspFieldVisitor& v) override;
};

// A main menu item, with a pressed state through downrect and downfontcolor.
class TspDataSkinMainMenuItem : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinMainMenuItem)
  TspDataSkinMainMenuItem() { ResetFields(); }
  int itemleftoffset;
  int itemrightoffset;
  TspRect downrect;
  TspRect textrect;
  QString fontname;
  int fontheight;
  TspFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  TColor downfontcolor;
  TColor unenabledfontcolor;
  bool stretcheffect;
  TspRect animateskinrect;
  int framecount;
  int animateinterval;
  bool inactiveanimation;
  void VisitFields(TspFieldVisitor& v) override;
};

// Adds nothing, so it reads exactly the main menu item's keys.
class TspDataSkinMainMenuBarItem : public TspDataSkinMainMenuItem {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinMainMenuBarItem)
};

class TspDataSkinLabel : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinLabel)
  TspDataSkinLabel() { ResetFields(); }
  QString fontname;
  int fontheight;
  TspFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  TspAlignment alignment;
  QString textvalue;
  void VisitFields(TspFieldVisitor& v) override;
};

// Text drawn from symbol cells of symbolwidth by symbolheight, both 0 by default.
class TspDataSkinBitLabel : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinBitLabel)
  TspDataSkinBitLabel() { ResetFields(); }
  QString textvalue;
  int symbolwidth;
  int symbolheight;
  // Filled through the visitor's Lines call under the "symbols" key.
  QStringList symbols;
  bool transparent;
  TColor transparentcolor;
  void VisitFields(TspFieldVisitor& v) override;
};

// A range, 0 to 0 by default, and a kind read as an enum.
class TspDataSkinGauge : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinGauge)
  TspDataSkinGauge() { ResetFields(); }
  int minvalue;
  int maxvalue;
  TspGaugeKind kind;
  void VisitFields(TspFieldVisitor& v) override;
};

// Adds no fields and does not override VisitFields, so only the sixteen object keys are read.
class TspDataSkinSwitch : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinSwitch)
};

class TspDataSkinTrackBar : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinTrackBar)
  TspDataSkinTrackBar() { ResetFields(); }
  TspRect buttonrect;
  TspRect activebuttonrect;
  // beginpoint and endpoint are read as points, after the button rectangles.
  TspPoint beginpoint;
  TspPoint endpoint;
  int minvalue;
  int maxvalue;
  bool mousedownchangevalue;
  bool buttontransparent;
  TColor buttontransparentcolor;
  void VisitFields(TspFieldVisitor& v) override;
};

// A range with a frame count, 0 by default, and a frame placement.
class TspDataSkinFrameGaugeObject : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinFrameGaugeObject)
  TspDataSkinFrameGaugeObject() { ResetFields(); }
  int minvalue;
  int maxvalue;
  int countframes;
  TspFramesPlacement framesplacement;
  void VisitFields(TspFieldVisitor& v) override;
};

// The frame gauge's fields plus a regulator kind.
class TspDataSkinFrameRegulatorObject : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinFrameRegulatorObject)
  TspDataSkinFrameRegulatorObject() { ResetFields(); }
  int minvalue;
  int maxvalue;
  int countframes;
  TspFramesPlacement framesplacement;
  TspRegulatorKind kind;
  void VisitFields(TspFieldVisitor& v) override;
};

// A frame animation whose command and restore fields parallel the standard button's, though it
// derives directly from the object record.
class TspDataSkinAnimate : public TspDataSkinObject {
public:
  TSP_SKIN_RECORD_KIND(TspDataSkinAnimate)
  TspDataSkinAnimate() { ResetFields(); }
  int countframes;
  bool cycle;
  bool buttonstyle;
  int timerinterval;
  TspStdCommand command;
  TspRect downskinrect;
  TspRect restorerect;
  TspRect restoreactiverect;
  TspRect restoredownrect;
  TspRect restoreinactiverect;
  QString restorehint;
  void VisitFields(TspFieldVisitor& v) override;
};
