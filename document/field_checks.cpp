// The shared reading and checking of the dialogs' edit fields (C library atoi/atof semantics,
// C locale whatever the process locale).
#include "document/field_checks.h"

#include "engine/number_text.h"

namespace doc {

std::string_view ReadFieldText(std::string_view typed) {
    return typed.substr(0, typed.size() < kFieldTextLength ? typed.size() : kFieldTextLength);
}

int ReadWholeNumber(std::string_view typed) {
    return engine::ParseIntPrefix(ReadFieldText(typed));
}

double ReadRealNumber(std::string_view typed) {
    return engine::ParseDoublePrefix(ReadFieldText(typed));
}

bool ValidateNumberText(std::string_view text, std::string& messageLine, std::string_view name) {
    if (text.empty()) {
        return true;  // an empty field converts to 0
    }
    bool invalid = false;
    int points = text[0] == '.' ? 1 : 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            invalid = true;
        }
    }
    if (invalid) {
        messageLine = "le paramètre '" + std::string(name) + "' contient des caractères invalides.";
        return false;
    }
    if (points > 1) {
        messageLine = "le paramètre '" + std::string(name) + "' contient plusieurs caractères '.'";
        return false;
    }
    return true;
}

}  // namespace doc
