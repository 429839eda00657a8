#pragma once

#include "shared/widgets/portrait_pictures.h"

// Commentators' pictures come from the app's one portrait loader, shared with every other
// round portrait.
using CommentatorPictures = PortraitPictures;
