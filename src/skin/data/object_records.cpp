/*
 * Maps each object record kind to its description keys: every VisitFields override hands the
 * visitor a key, the field it fills and, for texts, integers and colours, the value that field
 * takes when the key is absent. Flag, Rect, Point, Enum, FontStyle and Lines calls carry no
 * default argument. A derived kind calls its parent's override before visiting its own keys, so a
 * standard button visits the object keys, then the button keys, then its own. What happens to each
 * field is up to the visitor passed in. After loading, AfterLoad lets the standard button derive
 * its restore hint from two of the fields read.
 */
#include "skin/data/object_records.h"

// Keys in the order the description lists them, the base kind's first.

void TspDataSkinObject::VisitFields(TspFieldVisitor& v) {
  // Picture and cursor indexes default to -1, the glow offsets to 0 and the glow alpha to 255. A
  // kind derived from this one visits these sixteen keys before its own, except TspDataUserObject,
  // whose override does not call this one.
  v.Text("hint", hint, "");
  v.Flag("rollup", rollup);
  v.Integer("activepictureindex", activepictureindex, -1);
  v.Integer("activemaskpictureindex", activemaskpictureindex, -1);
  v.Flag("skinrectinapicture", skinrectinapicture);
  v.Integer("cursorindex", cursorindex, -1);
  v.Rect("skinrect", skinrect);
  v.Rect("activeskinrect", activeskinrect);
  v.Rect("inactiveskinrect", inactiveskinrect);
  v.Flag("morphing", morphing);
  v.Enum("morphkind", morphkind);
  v.Integer("glowlayerpictureindex", glowlayerpictureindex, -1);
  v.Integer("glowlayermaskpictureindex", glowlayermaskpictureindex, -1);
  v.Integer("glowlayeroffsetx", glowlayeroffsetx, 0);
  v.Integer("glowlayeroffsety", glowlayeroffsety, 0);
  v.Integer("glowlayeralphablendvalue", glowlayeralphablendvalue, 255);
}

// The three keys come in the order rollup, skinrect, cursorindex, which differs from the base
// kind, where cursorindex comes before skinrect.
void TspDataUserObject::VisitFields(TspFieldVisitor& v) {
  v.Flag("rollup", rollup);
  v.Rect("skinrect", skinrect);
  v.Integer("cursorindex", cursorindex, -1);
}

// groupindex and the three alpha-mask picture indexes default to -1, like the picture indexes of
// the base kind.
void TspDataSkinButton::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Rect("downrect", downrect);
  v.Rect("disableskinrsect", disableskinrsect);
  v.Integer("groupindex", groupindex, -1);
  v.Integer("alphamaskpictureindex", alphamaskpictureindex, -1);
  v.Integer("alphamaskactivepictureindex", alphamaskactivepictureindex, -1);
  v.Integer("alphamaskinactivepictureindex", alphamaskinactivepictureindex, -1);
}

// Visits object keys, then button keys, then these. A restorehint still empty after this read may
// be filled by AfterLoad from hint and command.
void TspDataSkinStdButton::VisitFields(TspFieldVisitor& v) {
  TspDataSkinButton::VisitFields(v);
  v.Enum("command", command);
  v.Rect("restorerect", restorerect);
  v.Rect("restoreactiverect", restoreactiverect);
  v.Rect("restoredownrect", restoredownrect);
  v.Rect("restoreinactiverect", restoreinactiverect);
  v.Text("restorehint", restorehint, "");
}

// The font defaults to "Tahoma" at height 13, and all four font colours default to 0. The left and
// right offsets default to 10 and topposition to 0.
void TspDataSkinCaptionMenuButton::VisitFields(TspFieldVisitor& v) {
  TspDataSkinButton::VisitFields(v);
  v.Text("fontName", fontname, "Tahoma");
  v.Integer("fontheight", fontheight, 13);
  v.FontStyle("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("downfontcolor", downfontcolor, 0);
  v.Color("inactivefontcolor", inactivefontcolor, 0);
  v.Integer("leftoffset", leftoffset, 10);
  v.Integer("rightoffset", rightoffset, 10);
  v.Integer("topposition", topposition, 0);
  v.Rect("clientrect", clientrect);
}

// Same keys and defaults as the caption menu button, except that there is no inactivefontcolor, so
// a caption tab has no font colour of its own for the inactive state.
void TspDataSkinCaptionTab::VisitFields(TspFieldVisitor& v) {
  TspDataSkinButton::VisitFields(v);
  v.Text("fontName", fontname, "Tahoma");
  v.Integer("fontheight", fontheight, 13);
  v.FontStyle("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("downfontcolor", downfontcolor, 0);
  v.Integer("leftoffset", leftoffset, 10);
  v.Integer("rightoffset", rightoffset, 10);
  v.Integer("topposition", topposition, 0);
  v.Rect("clientrect", clientrect);
}

// After the object keys come, in this order, text and font, shadow and light colours, frame
// pieces, animation, glow, reflection and divider keys. animateinterval defaults to 25 and
// glowsize to 3. Every colour defaults to 0, and quickbuttonalphamaskpictureindex defaults to -1.
void TspDataSkinCaption::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Flag("defaultcaption", defaultcaption);
  v.Rect("textrect", textrect);
  v.Text("fontname", fontname, "Tahoma");
  v.Integer("fontheight", fontheight, 13);
  v.FontStyle("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Enum("alignment", alignment);
  v.Flag("shadow", shadow);
  v.Color("shadowcolor", shadowcolor, 0);
  v.Flag("light", light);
  v.Color("lightcolor", lightcolor, 0);
  v.Color("activelightcolor", activelightcolor, 0);
  v.Color("activeshadowcolor", activeshadowcolor, 0);
  v.Rect("framerect", framerect);
  v.Rect("activeframerect", activeframerect);
  v.Rect("frametextrect", frametextrect);
  v.Integer("frameleftoffset", frameleftoffset, 0);
  v.Integer("framerightoffset", framerightoffset, 0);
  v.Flag("stretcheffect", stretcheffect);
  v.Rect("animateskinrect", animateskinrect);
  v.Integer("framecount", framecount, 0);
  v.Integer("animateinterval", animateinterval, 25);
  v.Flag("inactiveanimation", inactiveanimation);
  v.Flag("fullframe", fullframe);
  v.Flag("vistagloweffect", vistagloweffect);
  v.Flag("vistaglowinactiveeffect", vistaglowinactiveeffect);
  v.Flag("gloweffect", gloweffect);
  v.Flag("glowinactiveeffect", glowinactiveeffect);
  v.Integer("glowsize", glowsize, 3);
  v.Color("glowcolor", glowcolor, 0);
  v.Color("glowactivecolor", glowactivecolor, 0);
  v.Integer("glowoffset", glowoffset, 0);
  v.Flag("reflectioneffect", reflectioneffect);
  v.Color("reflactioncolor", reflactioncolor, 0);
  v.Color("reflactionactivecolor", reflactionactivecolor, 0);
  v.Integer("reflectionoffset", reflectionoffset, 0);
  v.Rect("dividerrect", dividerrect);
  v.Rect("inactivedividerrect", inactivedividerrect);
  v.Flag("dividertransparent", dividertransparent);
  v.Color("dividertransparentcolor", dividertransparentcolor, 0);
  v.Integer("quickbuttonalphamaskpictureindex", quickbuttonalphamaskpictureindex, -1);
}

// All offsets default to 0. The check, radio and arrow images each come as a normal and an active
// rectangle, and these six keys are visited last.
void TspDataSkinMenuItem::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Integer("itemleftoffset", itemleftoffset, 0);
  v.Integer("itemrightoffset", itemrightoffset, 0);
  v.Rect("dividerrect", dividerrect);
  v.Integer("dividerleftoffset", dividerleftoffset, 0);
  v.Integer("dividerrightoffset", dividerrightoffset, 0);
  v.Rect("textrect", textrect);
  v.Rect("imagerect", imagerect);
  v.Text("fontname", fontname, "Tahoma");
  v.Integer("fontheight", fontheight, 13);
  v.FontStyle("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("unenabledfontcolor", unenabledfontcolor, 0);
  v.Flag("stretcheffect", stretcheffect);
  v.Flag("inactivestretcheffect", inactivestretcheffect);
  v.Flag("dividerstretcheffect", dividerstretcheffect);
  v.Rect("animateskinrect", animateskinrect);
  v.Integer("framecount", framecount, 0);
  v.Integer("animateinterval", animateinterval, 25);
  v.Flag("inactiveanimation", inactiveanimation);
  v.Flag("useimagecolor", useimagecolor);
  v.Color("imagecolor", imagecolor, 0);
  v.Color("activeimagecolor", activeimagecolor, 0);
  v.Flag("inactivetransparent", inactivetransparent);
  v.Rect("checkimagerect", checkimagerect);
  v.Rect("activecheckimagerect", activecheckimagerect);
  v.Rect("radioimagerect", radioimagerect);
  v.Rect("activeradioimagerect", activeradioimagerect);
  v.Rect("arrowimagerect", arrowimagerect);
  v.Rect("activearrowimagerect", activearrowimagerect);
}

// Like the menu item, but with downrect and downfontcolor for the pressed state, and none of its
// divider, image, check, radio or arrow keys.
void TspDataSkinMainMenuItem::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Integer("itemleftoffset", itemleftoffset, 0);
  v.Integer("itemrightoffset", itemrightoffset, 0);
  v.Rect("downrect", downrect);
  v.Rect("textrect", textrect);
  v.Text("fontname", fontname, "Tahoma");
  v.Integer("fontheight", fontheight, 13);
  v.FontStyle("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("downfontcolor", downfontcolor, 0);
  v.Color("unenabledfontColor", unenabledfontcolor, 0);
  v.Flag("stretcheffect", stretcheffect);
  v.Rect("animateskinrect", animateskinrect);
  v.Integer("framecount", framecount, 0);
  v.Integer("animateinterval", animateinterval, 25);
  v.Flag("inactiveanimation", inactiveanimation);
}

// textvalue defaults to the empty string and is visited last, after alignment.
void TspDataSkinLabel::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Text("fontName", fontname, "Tahoma");
  v.Integer("fontheight", fontheight, 13);
  v.FontStyle("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Enum("alignment", alignment);
  v.Text("textvalue", textvalue, "");
}

// symbolwidth and symbolheight default to 0. transparentcolor is the only colour in these
// overrides whose default is not 0.
void TspDataSkinBitLabel::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Text("textvalue", textvalue, "");
  v.Integer("symbolwidth", symbolwidth, 0);
  v.Integer("symbolheight", symbolheight, 0);
  v.Lines("symbols", symbols);
  v.Flag("transparent", transparent);
  v.Color("transparentcolor", transparentcolor, 16711935);
}

// minvalue and maxvalue both default to 0, so a record that sets neither has a range with no
// width.
void TspDataSkinGauge::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Integer("minvalue", minvalue, 0);
  v.Integer("maxvalue", maxvalue, 0);
  v.Enum("kind", kind);
}

// The button rectangles come first, then the begin and end points of the track, then the range,
// whose two ends both default to 0.
void TspDataSkinTrackBar::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Rect("buttonrect", buttonrect);
  v.Rect("activebuttonrect", activebuttonrect);
  v.Point("beginpoint", beginpoint);
  v.Point("endpoint", endpoint);
  v.Integer("minvalue", minvalue, 0);
  v.Integer("maxvalue", maxvalue, 0);
  v.Flag("mousedownchangevalue", mousedownchangevalue);
  v.Flag("buttontransparent", buttontransparent);
  v.Color("buttontransparentcolor", buttontransparentcolor, 0);
}

// countframes defaults to 0 here, while TspDataSkinAnimate's countframes defaults to 1.
void TspDataSkinFrameGaugeObject::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Integer("minvalue", minvalue, 0);
  v.Integer("maxvalue", maxvalue, 0);
  v.Integer("countframes", countframes, 0);
  v.Enum("framesplacement", framesplacement);
}

// The frame gauge's keys in the same order and with the same defaults, followed by kind.
void TspDataSkinFrameRegulatorObject::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Integer("minvalue", minvalue, 0);
  v.Integer("maxvalue", maxvalue, 0);
  v.Integer("countframes", countframes, 0);
  v.Enum("framesplacement", framesplacement);
  v.Enum("kind", kind);
}

// countframes defaults to 1 and timerinterval to 50. The command and restore keys that follow
// mirror the standard button's, with downskinrect in place of the inherited downrect.
void TspDataSkinAnimate::VisitFields(TspFieldVisitor& v) {
  TspDataSkinObject::VisitFields(v);
  v.Integer("countframes", countframes, 1);
  v.Flag("cycle", cycle);
  v.Flag("buttonstyle", buttonstyle);
  v.Integer("timerinterval", timerinterval, 50);
  v.Enum("command", command);
  v.Rect("downskinrect", downskinrect);
  v.Rect("restorerect", restorerect);
  v.Rect("restoreactiverect", restoreactiverect);
  v.Rect("restoredownrect", restoredownrect);
  v.Rect("restoreinactiverect", restoreinactiverect);
  v.Text("restorehint", restorehint, "");
}

// Runs after the fields are read, with the button part's AfterLoad first. A restorehint that the
// description set explicitly is never replaced.
void TspDataSkinStdButton::AfterLoad() {
  TspDataSkinButton::AfterLoad();
  // Skins name the restore state only where it differs from what the hint implies.
  if (!restorehint.isEmpty()) return;
  // Hint and command must name the same action. Hint "Roll Up" or "RollUp" with cmRollUp gives
  // "Restore", while hint "Maximize" with cmMinimize leaves restorehint empty. The comparison is
  // exact, so a hint "maximize" matches nothing.
  if ((hint == u"Maximize" && command == TspStdCommand::cmMaximize) ||
      (hint == u"Minimize" && command == TspStdCommand::cmMinimize) ||
      ((hint == u"RollUp" || hint == u"Roll Up") && command == TspStdCommand::cmRollUp))
    restorehint = QStringLiteral("Restore");
}
