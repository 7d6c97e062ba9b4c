// Which editor each compound field type uses. The option, time and
// key-assignment editors take their places here as they are built.
#include "ui/field_editor.h"

namespace velx {

const CompoundFieldEditor CompoundFieldEditors[FieldTypeCount] = {};

}  // namespace velx
