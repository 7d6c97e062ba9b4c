#pragma once
// What the Disk File Management module shares with its screen definition.
#include "ui/tables/field_types.h"

namespace velx {

constexpr int DirectoryTextLength = 30;

// The file-name characters, and the "/", "." and "~" of the paths of this system.
inline constexpr char DirectoryAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\\:!#$%&'()-@^`{} _/.~";

// The one field of screen 37: the directory text.
extern const FieldDescriptor DirectoryField[1];

}  // namespace velx
