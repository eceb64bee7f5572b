#pragma once

#include <QString>
#include <optional>

// The Segoe MDL2 Assets font does not exist here. Dashboards keep storing its code points, and
// each is drawn as the Material Design Icons glyph of the same meaning.
class SegoeGlyphs
{
public:
    // Code points the app uses as fixed icons.
    static constexpr char32_t Settings = 0xE713;
    static constexpr char32_t Home = 0xE80F;
    static constexpr char32_t Add = 0xE710;
    static constexpr char32_t Back = 0xE72B;
    static constexpr char32_t Previous = 0xE100;
    static constexpr char32_t Next = 0xE101;
    static constexpr char32_t Play = 0xE102;
    static constexpr char32_t Pause = 0xE103;
    static constexpr char32_t Clear = 0xE106;
    static constexpr char32_t Stop = 0xE15B;

    // The Material Design Icons name drawn for a Segoe code point; none for other code points.
    static std::optional<QString> MdiNameFor(char32_t codePoint);
};
