// Which editor each compound field type uses.
#include "ui/compound_editors.h"

#include "ui/field_editor.h"

namespace velx {

const CompoundFieldEditor CompoundFieldEditors[FieldTypeCount] = {
    nullptr,            // None
    nullptr,            // BracketedText
    nullptr,            // Choice
    nullptr,            // MenuNumber
    nullptr,            // PlainText
    EditOptionField,    // OptionExtension
    EditKeyAssignment,  // KeyAssignCo
    EditKeyAssignment,  // KeyAssignDss
    EditKeyAssignment,  // KeyAssignPf
    EditOptionField,    // OptionJack
    EditTimeField,      // TimeOfDay
    EditTimeField,      // HourOfDay
    nullptr,            // ReadOnly
    nullptr,            // MasterChoice
    nullptr,            // SlaveChoice
    EditOptionField,    // PageOptionExtension
};

}  // namespace velx
