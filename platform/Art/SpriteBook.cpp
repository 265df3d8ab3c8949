/*
 * Turns a JSON document into sprite entries and rasterises an entry into a premultiplied RGBA
 * bitmap with Cairo. Parse lays each description over the defaults, expands families into one
 * entry per row and fills row parameters into the shapes; templates are stored as written. Draw
 * hands the shapes to a Painter, which walks them recursively: Ops fills in parameters, Op sets
 * the transform and builds a path or descends into a group or template, and Paint fills and
 * strokes. A bad size or repeated name therefore shows up while parsing, an unknown template,
 * shape or colour only when the sprite is drawn.
 */
#include "Art/SpriteBook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <cairo.h>

#include "Art/CairoFonts.h"

#include "Assets/AssetFolders.h"
#include "Assets/TextResources.h"
#include "Base/Exceptions.h"

namespace platform::art {

using nlohmann::json;

namespace {

constexpr double Pi = 3.14159265358979323846;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw JsonException("Sprites: " + where + ": " + what);
}

// Six digits get an opaque alpha appended, so "#102030" becomes 0x102030FF, while eight digits are
// taken as they are. On failure `out` is left untouched.
bool ParseHex(const std::string& s, std::uint32_t& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                            : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    out = s.size() == 7 ? (v << 8) | 0xFFu : v;
    return true;
}

// "$name" (with anything after the name kept) replaced by the parameter's value.
json Substitute(const json& value, const json& params) {
    // A string that is nothing but "$name" becomes the parameter itself with its JSON type, so a
    // number stays a number. With text after the name the parameter must be a string: "$c+10%"
    // with c = "green" gives "green+10%". Unknown names come back as written.
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.size() < 2 || s[0] != '$') return value;
        std::size_t end = 1;
        while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_')) ++end;
        std::string name = s.substr(1, end - 1);
        auto it = params.find(name);
        if (it == params.end()) return value;
        if (end == s.size()) return *it;
        if (!it->is_string()) return value;
        return it->get<std::string>() + s.substr(end);
    }
    // Lists and objects are rebuilt element by element, so parameters are found at any depth;
    // object keys are not substituted.
    if (value.is_array()) {
        json out = json::array();
        for (const auto& v : value) out.push_back(Substitute(v, params));
        return out;
    }
    if (value.is_object()) {
        json out = json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Substitute(it.value(), params);
        return out;
    }
    return value;
}

// "{n}" is the row number, "{nn}" the same in two digits, "{param}" a parameter's value.
std::string FamilyName(const std::string& pattern, int n, const json& params) {
    std::string out = pattern;
    char two[16];
    std::snprintf(two, sizeof two, "%02d", n);
    // Row 3 turns "Resource_{nn}" into "Resource_03" and "Resource_{n}" into "Resource_3"; from
    // 100 on both give the same digits. Parameters that are not strings are inserted as their JSON
    // text.
    std::vector<std::pair<std::string, std::string>> keys{{"{nn}", two}, {"{n}", std::to_string(n)}};
    for (auto it = params.begin(); it != params.end(); ++it)
        keys.emplace_back("{" + it.key() + "}", it->is_string() ? it->get<std::string>() : it->dump());
    for (const auto& [key, value] : keys)
        for (std::size_t at; (at = out.find(key)) != std::string::npos;) out.replace(at, key.size(), value);
    return out;
}

// Longer lists are accepted. Callers that read fixed positions ignore the extra numbers, while
// poly and line use them as further points.
std::vector<double> Numbers(const json& v, const std::string& where, std::size_t atLeast) {
    if (!v.is_array()) Fail(where, "expected a list of numbers");
    std::vector<double> out;
    for (const auto& x : v) {
        if (!x.is_number()) Fail(where, "expected a list of numbers");
        out.push_back(x.get<double>());
    }
    if (out.size() < atLeast) Fail(where, "expected at least " + std::to_string(atLeast) + " numbers");
    return out;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners can't overlap: a 100 by 40
    // rectangle with radius 28 gets 20, which makes its short ends half circles.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Starts without a current point, otherwise the first arc would be joined by a line to
    // whatever came before. Cairo itself adds the straight edges between the four corner arcs,
    // which run clockwise from the top right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
    cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

// An SVG-like path: M L H V C Q Z, upper case absolute, lower case relative.
void PathOf(cairo_t* cr, const std::string& d, const std::string& where) {
    std::size_t i = 0;
    // Kept from one round to the next, so coordinates without a letter repeat the last command.
    // The initial 0 makes a path that starts with a number fail as an unknown command.
    char command = 0;
    double cx = 0, cy = 0, startX = 0, startY = 0;
    auto skip = [&] {
        while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
    };
    auto number = [&]() -> double {
        skip();
        const char* begin = d.c_str() + i;
        char* end = nullptr;
        // strtod stops at the first character that can't belong to the number, so "10-5" is read
        // as 10 and then -5 without a separator.
        double v = std::strtod(begin, &end);
        if (end == begin) Fail(where, "path: expected a number at " + std::to_string(i));
        i += static_cast<std::size_t>(end - begin);
        return v;
    };
    while (true) {
        skip();
        if (i >= d.size()) break;
        if (std::isalpha(static_cast<unsigned char>(d[i]))) command = d[i++];
        bool rel = std::islower(static_cast<unsigned char>(command)) != 0;
        // Fixed before the segment's numbers are read, so in a relative curve the control points
        // and the end point all count from where the segment began. With the pen at (10, 10), "l 5
        // 0" ends at (15, 10).
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        switch (std::toupper(static_cast<unsigned char>(command))) {
        case 'M': {
            cx = ox + number();
            cy = oy + number();
            cairo_move_to(cr, cx, cy);
            startX = cx;
            startY = cy;
            command = rel ? 'l' : 'L';  // further pairs are lines
            break;
        }
        case 'L':
            cx = ox + number();
            cy = oy + number();
            cairo_line_to(cr, cx, cy);
            break;
        case 'H':
            cx = ox + number();
            cairo_line_to(cr, cx, cy);
            break;
        case 'V':
            cy = oy + number();
            cairo_line_to(cr, cx, cy);
            break;
        case 'C': {
            // Declarators are evaluated left to right, which keeps the numbers in text order.
            // Calls to number() written straight into the argument list of cairo_curve_to would
            // have no fixed order.
            double x1 = ox + number(), y1 = oy + number(), x2 = ox + number(), y2 = oy + number();
            cx = ox + number();
            cy = oy + number();
            cairo_curve_to(cr, x1, y1, x2, y2, cx, cy);
            break;
        }
        case 'Q': {
            double qx = ox + number(), qy = oy + number();
            // The end point goes into x and y first because the conversion below still needs the
            // start point in cx and cy. Along one axis, start 0, control 30 and end 60 give the
            // cubic controls 20 and 40.
            double x = ox + number(), y = oy + number();
            // A quadratic as the cubic with the same shape.
            cairo_curve_to(cr, cx + 2.0 / 3.0 * (qx - cx), cy + 2.0 / 3.0 * (qy - cy), x + 2.0 / 3.0 * (qx - x),
                           y + 2.0 / 3.0 * (qy - y), x, y);
            cx = x;
            cy = y;
            break;
        }
        case 'Z':
            cairo_close_path(cr);
            // The pen returns to the start of the closed outline, so a relative command after Z
            // counts from there.
            cx = startX;
            cy = startY;
            break;
        default: Fail(where, std::string("path: unknown command '") + command + "'");
        }
    }
}

} // namespace

// Holds what one Draw call needs while it walks the shapes. It borrows the book and the Cairo
// context, so both must outlive it. The canvas size serves as the centre for rotation and scaling
// and as the default place of text.
struct Painter {
    const SpriteBook& book;
    cairo_t* cr;
    int width;
    int height;
    std::string sprite;

    void Source(const json& colour, const std::string& where) {
        float c[4];
        if (!colour.is_string() || !book.Colour(colour.get<std::string>(), c))
            Fail(where, "unknown colour " + colour.dump());
        cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
    }

    void Paint(const json& op, const std::string& where) {
        auto fill = op.find("fill");
        auto stroke = op.find("stroke");
        if (fill == op.end() && stroke == op.end()) Fail(where, "a shape needs a fill or a stroke");
        // The fill comes first so that the stroke lies on top of it. cairo_fill would clear the
        // path, hence the preserving variant when a stroke follows. The line is centred on the
        // outline: at the default width of 8, 4 pixels fall outside the shape and cover 4 inside.
        if (fill != op.end()) {
            Source(*fill, where);
            if (stroke != op.end()) cairo_fill_preserve(cr);
            else cairo_fill(cr);
        }
        if (stroke != op.end()) {
            Source(*stroke, where);
            cairo_set_line_width(cr, op.value("width", 8.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }

    void Ops(const json& ops, const json& params, const std::string& where, int depth) {
        if (!ops.is_array()) Fail(where, "expected a list of shapes");
        // Each group or template adds one level, so a template that uses itself ends in this error
        // instead of exhausting the stack.
        if (depth > 16) Fail(where, "templates nest too deeply");
        int i = 0;
        // Parameters are filled in before Op sees the shape, so Op works with final values. The
        // index goes into the error text: "Button_Green[1]" is the second shape.
        for (const auto& raw : ops) Op(Substitute(raw, params), params, where + "[" + std::to_string(i++) + "]", depth);
    }

    void Op(const json& op, const json& params, const std::string& where, int depth) {
        if (!op.is_object()) Fail(where, "a shape is an object");
        // Keeps the transform, clip, colour and font of this shape from reaching the next one.
        // Each way out that doesn't throw needs the matching restore.
        cairo_save(cr);
        // Cairo applies the latest transform to the points first, so a shape is scaled, then
        // rotated, then moved by "at". With at [10, 0] and scale 0.5 on a 128 pixel canvas, the
        // corner (0, 0) goes to (32, 32) and then to (42, 32). Text is left out here because it
        // uses "at" as its own centre.
        if (auto at = op.find("at"); at != op.end() && !op.contains("text")) {
            auto v = Numbers(*at, where + ".at", 2);
            cairo_translate(cr, v[0], v[1]);
        }
        double cxm = width / 2.0, cym = height / 2.0;
        if (auto r = op.find("rotate"); r != op.end()) {
            // Moves the canvas centre to the origin, turns, and moves it back, so the centre stays
            // in place. Positive angles turn clockwise, as y points down.
            cairo_translate(cr, cxm, cym);
            cairo_rotate(cr, r->get<double>() * Pi / 180.0);
            cairo_translate(cr, -cxm, -cym);
        }
        if (auto s = op.find("scale"); s != op.end()) {
            cairo_translate(cr, cxm, cym);
            if (s->is_array()) {
                auto v = Numbers(*s, where + ".scale", 2);
                cairo_scale(cr, v[0], v[1]);
            } else {
                cairo_scale(cr, s->get<double>(), s->get<double>());
            }
            cairo_translate(cr, -cxm, -cym);
        }
        if (auto use = op.find("use"); use != op.end()) {
            std::string name = use->get<std::string>();
            auto t = book._templates.find(name);
            if (t == book._templates.end()) Fail(where, "unknown template '" + name + "'");
            // The template sees the caller's parameters, overridden by the keys written beside
            // "use". The placement keys stay out because the transform above already carries them.
            json inner = params;
            for (auto it = op.begin(); it != op.end(); ++it)
                if (it.key() != "use" && it.key() != "at" && it.key() != "scale" && it.key() != "rotate")
                    inner[it.key()] = it.value();
            Ops(t->second, inner, where + "(" + name + ")", depth + 1);
        } else if (auto group = op.find("group"); group != op.end()) {
            if (auto clip = op.find("clip"); clip != op.end()) {
                // The rectangle is in the group's own coordinates, after at, rotate and scale.
                // Cairo intersects it with the clip already in force, so a nested group can only
                // narrow the area; the restore at the end lifts it again.
                auto v = Numbers(*clip, where + ".clip", 4);
                cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
                cairo_clip(cr);
            }
            Ops(*group, params, where, depth + 1);
        } else {
            // cairo_save does not cover the path, so leftovers are cleared here before the shape
            // is built.
            cairo_new_path(cr);
            if (auto rect = op.find("rect"); rect != op.end()) {
                auto v = Numbers(*rect, where + ".rect", 4);
                RoundedRect(cr, v[0], v[1], v[2], v[3], op.value("radius", 0.0));
            } else if (auto circle = op.find("circle"); circle != op.end()) {
                auto v = Numbers(*circle, where + ".circle", 3);
                cairo_new_sub_path(cr);
                cairo_arc(cr, v[0], v[1], v[2], 0, 2 * Pi);
                cairo_close_path(cr);
            } else if (auto ellipse = op.find("ellipse"); ellipse != op.end()) {
                auto v = Numbers(*ellipse, where + ".ellipse", 4);
                // The unit circle is stretched only while the path is built. The path survives the
                // restore but the scaling does not, so a stroke keeps the same width all round.
                cairo_save(cr);
                cairo_translate(cr, v[0], v[1]);
                cairo_scale(cr, v[2], v[3]);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
                cairo_close_path(cr);
                cairo_restore(cr);
            } else if (op.contains("poly") || op.contains("line")) {
                bool closed = op.contains("poly");
                auto v = Numbers(closed ? op["poly"] : op["line"], where, 4);
                cairo_move_to(cr, v[0], v[1]);
                // Takes the numbers in pairs, and a single one left at the end is ignored: five
                // numbers make two points.
                for (std::size_t k = 2; k + 1 < v.size(); k += 2) cairo_line_to(cr, v[k], v[k + 1]);
                if (closed) cairo_close_path(cr);
            } else if (auto path = op.find("path"); path != op.end()) {
                PathOf(cr, path->get<std::string>(), where + ".path");
            } else if (auto text = op.find("text"); text != op.end()) {
                std::string s = text->is_string() ? text->get<std::string>() : text->dump();
                cairo_font_face_t* face = CairoFace(text::FontWeight::Bold);
                if (!face) {
                    // Balances the save above, since this return skips the restore at the end.
                    cairo_restore(cr);
                    return;
                }
                cairo_set_font_face(cr, face);
                cairo_set_font_size(cr, op.value("size", 48.0));
                std::vector<double> at = op.contains("at") ? Numbers(op["at"], where + ".at", 2)
                                                           : std::vector<double>{width / 2.0, height / 2.0};
                cairo_text_extents_t e;
                cairo_text_extents(cr, s.c_str(), &e);
                // Centres the inked box of the text, not its advance or baseline. With a width of
                // 40, an x_bearing of 2 and a centre at 64, the origin lands on 42 and the ink
                // spans 44 to 84.
                cairo_move_to(cr, at[0] - (e.width / 2 + e.x_bearing), at[1] - (e.height / 2 + e.y_bearing));
                // Taken as an outline, so Paint can fill and stroke text like the other shapes.
                cairo_text_path(cr, s.c_str());
            } else {
                Fail(where, "unknown shape " + op.dump());
            }
            Paint(op, where);
        }
        cairo_restore(cr);
    }
};

// Splits the expression at the first '+', '-' or '@': the part before it is a hex colour or
// palette name, the rest is adjustments. A palette name that contains one of these characters
// can't be reached. `rgba` is written only on success.
bool SpriteBook::Colour(const std::string& expression, float rgba[4]) const {
    std::size_t end = 0;
    while (end < expression.size() && expression[end] != '+' && expression[end] != '-' && expression[end] != '@') ++end;
    std::string base = expression.substr(0, end);
    std::uint32_t v = 0;
    if (base.starts_with("#")) {
        if (!ParseHex(base, v)) return false;
    } else {
        auto it = _palette.find(base);
        if (it == _palette.end()) return false;
        v = it->second;
    }
    float c[4] = {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                  static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
    // Adjustments apply from left to right, each to the result of the one before. A channel at 0.5
    // becomes 0.55 with "+10%", a tenth of the way to white, and 0.4 with "-20%". '@' replaces the
    // alpha instead of scaling it. A missing number or percent sign fails the whole expression.
    while (end < expression.size()) {
        char op = expression[end++];
        const char* begin = expression.c_str() + end;
        char* stop = nullptr;
        double amount = std::strtod(begin, &stop) / 100.0;
        if (stop == begin || *stop != '%') return false;
        end += static_cast<std::size_t>(stop - begin) + 1;
        auto f = static_cast<float>(amount);
        for (int k = 0; k < 3; ++k) {
            if (op == '+') c[k] += (1.0f - c[k]) * f;
            if (op == '-') c[k] *= 1.0f - f;
        }
        if (op == '@') c[3] = f;
    }
    std::copy(c, c + 4, rgba);
    return true;
}

SpriteBook SpriteBook::Parse(const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        Fail("document", e.what());
    }
    SpriteBook book;
    const json palette = doc.value("palette", json::object());
    const json templates = doc.value("templates", json::object());
    const json sprites = doc.value("sprites", json::array());
    for (auto it = palette.begin(); it != palette.end(); ++it) {
        std::uint32_t v = 0;
        if (!it->is_string() || !ParseHex(it->get<std::string>(), v)) Fail("palette." + it.key(), "expected #RRGGBB[AA]");
        book._palette[it.key()] = v;
    }
    // Stored unchecked and with their "$name" strings intact, since the values are known only
    // where a template is used.
    for (auto it = templates.begin(); it != templates.end(); ++it) book._templates[it.key()] = it.value();
    const json defaults = doc.value("defaults", json::object());
    auto add = [&](SpriteEntry entry) {
        if (book._index.count(entry.name)) Fail(entry.name, "drawn twice");
        // Records a position, not a pointer, because _sprites reallocates while it grows.
        book._index[entry.name] = book._sprites.size();
        book._sprites.push_back(std::move(entry));
    };
    for (const auto& group : sprites) {
        std::string pattern = group.value("name", "");
        if (pattern.empty()) Fail("sprites", "a sprite without a name");
        // The group's keys replace the defaults whole: a "border" in the group discards the
        // default list instead of merging with it.
        json base = defaults;
        for (auto it = group.begin(); it != group.end(); ++it) base[it.key()] = it.value();
        // Called once per family row, or once for a single sprite. Only "draw" has the row's
        // parameters filled in; atlas, size and border come from `base` and are the same for the
        // whole family.
        auto make = [&](const std::string& name, const json& params) {
            SpriteEntry e;
            e.name = name;
            e.atlas = base.value("atlas", "AtlasUi");
            if (auto size = base.find("size"); size != base.end()) {
                auto v = Numbers(*size, name + ".size", 2);
                // Fractions are cut off, so 63.9 becomes 63. Without a "size" the entry keeps its
                // 128 by 128.
                e.width = static_cast<int>(v[0]);
                e.height = static_cast<int>(v[1]);
            }
            if (e.width <= 0 || e.height <= 0 || e.width > 1024 || e.height > 1024) Fail(name, "size out of range");
            if (auto border = base.find("border"); border != base.end()) {
                auto v = Numbers(*border, name + ".border", 4);
                for (int k = 0; k < 4; ++k) e.border[k] = static_cast<int>(v[static_cast<std::size_t>(k)]);
            }
            if (!base.contains("draw")) Fail(name, "nothing to draw");
            e.draw = Substitute(base["draw"], params);
            add(std::move(e));
        };
        if (auto each = group.find("each"); each != group.end()) {
            std::vector<std::string> names = group.value("params", std::vector<std::string>{});
            int n = 0;
            for (const auto& row : *each) {
                ++n;
                json params = json::object();
                params["n"] = n;
                // Stops at the shorter of the two lists. A name without a value in the row gets no
                // parameter, so its "$name" stays in the shapes as written.
                for (std::size_t k = 0; k < names.size() && k < row.size(); ++k) params[names[k]] = row[k];
                make(FamilyName(pattern, n, params), params);
            }
        } else {
            make(pattern, json::object());
        }
    }
    return book;
}

SpriteBook SpriteBook::LoadShipped() { return Parse(ShippedText()); }

std::string SpriteBook::ShippedText() {
    // The text resource wins; the file in the source assets folder is read only when there is
    // none.
    std::optional<std::string> text = TextResources::Load("Ui/Sprites");
    if (!text) {
        std::ifstream in(std::string(SourceAssetsFolder()) + "/Ui/Sprites.json", std::ios::binary);
        if (!in) throw Exception("The sprite descriptions Ui/Sprites.json were not found");
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    return *text;
}

// The face itself is not needed here. CairoFace keeps it, so later calls from drawing threads just
// get it back.
void SpriteBook::PrepareFonts() { CairoFace(text::FontWeight::Bold); }

const SpriteEntry* SpriteBook::Find(const std::string& name) const {
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_sprites[it->second];
}

// The new surface starts fully transparent, so areas no shape covers keep alpha 0. The context is
// declared after the surface and is therefore released before it.
Bitmap SpriteBook::Draw(const SpriteEntry& sprite) const {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    Painter painter{*this, cr.get(), sprite.width, sprite.height, sprite.name};
    painter.Ops(sprite.draw, json::object(), sprite.name, 0);
    // Cairo may hold back drawing, so it has to finish before the pixels are read directly.
    cairo_surface_flush(surface.get());

    Bitmap out;
    out.width = sprite.width;
    out.height = sprite.height;
    out.pixels.resize(static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < sprite.height; ++y) {
        // Rows are `stride` bytes apart, which may be more than four times the width. Reading each
        // pixel as a 32 bit word makes the shifts below independent of the machine's byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < sprite.width; ++x) {
            std::uint32_t p = row[x];  // premultiplied 0xAARRGGBB
            std::uint8_t* o = out.At(x, y);
            o[0] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
            o[1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
            o[2] = static_cast<std::uint8_t>(p & 0xFF);
            o[3] = static_cast<std::uint8_t>((p >> 24) & 0xFF);
        }
    }
    return out;
}

} // namespace platform::art
