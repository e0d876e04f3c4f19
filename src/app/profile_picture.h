#pragma once
// The picture an account shows until the login loads a role or own picture.

#include <QImage>

// A head and shoulders on a soft disc, transparent around it.
QImage BuiltInProfilePicture();
