// Opens every header of the layer, so that the check runs each of them.
#include "core/angle_brackets.h"
#include "core/comment_inside.h"
#include "core/dot_folder.h"
#include "core/other_suffix.h"
#include "core/parent_folder.h"
#include "core/system_store.h"
#include "core/through_a_macro.h"
#include "core/window_side.h"
