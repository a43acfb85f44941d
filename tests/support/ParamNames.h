#pragma once
// Names for the cases of value-parameterised suites, made from the cases' own
// data so that they read well and stay the same from build to build (ctest -R
// and the test history rely on them). GoogleTest takes only letters, digits
// and '_' and rejects a suite whose names repeat.
//
//   INSTANTIATE_TEST_SUITE_P(Prices, BoatPurchase, ::testing::Values(...),
//                            [](const auto& i) { return ParamName("boat", i.param.boat); });
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace testing_support {

// Letters and digits as they are; every other run of characters (spaces,
// punctuation, letters outside ASCII) one '_', none at either end.
inline std::string NamePart(std::string_view text) {
    std::string out;
    bool gap = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = c < 0x80 && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        if (!keep) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += '_';
        gap = false;
        out += ch;
    }
    return out;
}
inline std::string NamePart(const char* text) { return text ? NamePart(std::string_view(text)) : "none"; }
inline std::string NamePart(bool b) { return b ? "yes" : "no"; }
// Numbers: -12.5 reads "minus12p5".
template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
std::string NamePart(N n) {
    std::ostringstream s;
    if constexpr (std::is_signed_v<N>) {
        if (n < 0) {
            s << "minus";
            n = -n;
        }
    }
    s << +n;
    std::string text = s.str();
    for (char& c : text)
        if (c == '.') c = 'p';
    return NamePart(std::string_view(text));
}

// The parts joined by '_' ("boat", 2, "cash", 15000 -> "boat_2_cash_15000");
// parts that leave nothing are skipped.
template <class... Parts>
std::string ParamName(const Parts&... parts) {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (part.empty()) return;
        if (!out.empty()) out += '_';
        out += part;
    };
    (add(NamePart(parts)), ...);
    return out.empty() ? "case" : out;
}

}  // namespace testing_support
