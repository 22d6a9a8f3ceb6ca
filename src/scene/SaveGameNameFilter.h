#pragma once
// SaveGameNameFilter: on the save dialog's name field. A system's name becomes its file name, so
// only ASCII letters, digits and spaces may stay: nothing can reach another folder or a hidden file.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/InputField.h"

namespace orbavel {

class SaveGameNameFilter : public Component {
public:
    Handle<InputField> field;  // the name field; set by the screen layout

    // Everything matching "[^a-zA-Z0-9 ]" removed.
    static std::string filter(std::string_view input);
    // Bound to the field's change event.
    void filterText(const std::string& input);
};

}  // namespace orbavel
