/*
 * Copies the text byte by byte without its carriage returns; line feeds stay.
 */
#include "API/Common/MyAPIExtention.h"

std::string MyAPIExtention::CheckCorrect(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}
