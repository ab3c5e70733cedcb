/*
 * Writes the value held in a FormatArg by visiting its variant: text, flags and characters ignore
 * the format, while numbers pass it on to NumberFormat.
 */
#include "app/utility/FormatArg.h"

#include "app/utility/NumberFormat.h"

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    struct Visitor {
        std::string& out;
        std::string_view format;
        // Null adds nothing to the output.
        void operator()(std::monostate) const {}
        void operator()(const std::string& s) const { out += s; }
        void operator()(bool b) const { out += b ? "True" : "False"; }
        void operator()(char c) const { out += c; }
        void operator()(Signed n) const { out += NumberFormat::Integer(n.value, n.bits, format); }
        void operator()(Unsigned n) const { out += NumberFormat::Integer(n.value, format); }
        // The flag keeps the float's own shorter digits after the widening to double.
        void operator()(float f) const { out += NumberFormat::Floating(f, true, format); }
        void operator()(double d) const { out += NumberFormat::Floating(d, false, format); }
    };
    std::visit(Visitor{out, format}, value_);
}
