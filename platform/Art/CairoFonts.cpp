/*
 * Opens up to two font files through FreeType, one for bold and one for any other weight, and
 * wraps each as a Cairo face. Both live in a function-local static behind one mutex, so threads
 * that ask at the same moment can't open the same face twice.
 */
#include "Art/CairoFonts.h"

#include <mutex>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Log/Log.h"

namespace platform::art {
namespace {

struct Faces {
    std::mutex mutex;
    FT_Library library = nullptr;
    bool tried[2] = {false, false};  // a font that did not open is not tried (or logged) again
    FT_Face ft[2] = {nullptr, nullptr};
    cairo_font_face_t* cairo[2] = {nullptr, nullptr};
    Faces() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    // Cairo's faces go before the FT_Face each was made over, and the library goes last because
    // the FT_Faces belong to it.
    ~Faces() {
        for (int i = 0; i < 2; ++i) {
            if (cairo[i]) cairo_font_face_destroy(cairo[i]);
            if (ft[i]) FT_Done_Face(ft[i]);
        }
        if (library) FT_Done_FreeType(library);
    }
};

} // namespace

cairo_font_face_t* CairoFace(text::FontWeight weight) {
    static Faces faces;
    const int i = weight == text::FontWeight::Bold ? 1 : 0;
    std::lock_guard lock(faces.mutex);
    if (faces.tried[i] || !faces.library) return faces.cairo[i];
    faces.tried[i] = true;
    std::string path;
    try {
        path = text::Fonts::Get(weight).path();
    } catch (const std::exception& e) {
        Log::ForContext("Sprites").Error("No font for sprite texts: {reason}", std::string(e.what()));
        return nullptr;
    }
    if (FT_New_Face(faces.library, path.c_str(), 0, &faces.ft[i]) != 0) {
        faces.ft[i] = nullptr;
        Log::ForContext("Sprites").Error("The font {path} does not open", path);
        return nullptr;
    }
    // Cairo does not take ownership of the FT_Face here, so both handles are kept.
    faces.cairo[i] = cairo_ft_font_face_create_for_ft_face(faces.ft[i], 0);
    return faces.cairo[i];
}

} // namespace platform::art
