/*
 * Turns icon names into characters of an icon font and draws them, either straight onto a painter
 * or as a QIcon holding a pixmap for each of two pixel ratios. A name is looked up in a fixed
 * table of code points, the family name comes from a font file registered on first use, and
 * paint() draws the one character as centred text. icon() goes through the same paint() into
 * transparent pixmaps and shares them through the application's pixmap cache. An unknown name or a
 * font that did not load ends in nothing drawn, without an error. Fonts and pixmaps need a
 * QGuiApplication, so the first call must come after it exists.
 */
#include "theme/material_icons.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace {

// The font is read from this absolute path at run time and is not built into the program. If the
// file is not there, family() stays empty and every icon is blank. The code points in the table
// below belong to this font, so the path and the table have to be changed together.
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// Gives the family name that Qt reports for the registered file, or an empty string when it could
// not be loaded. The name is asked for instead of being written here because QFont looks fonts up
// by family, which need not match the file name.
QString family()
{
    // The lambda runs once, on the first call, and its answer is kept for the life of the process.
    // A failure is kept as well: a font installed while the program runs is picked up only after a
    // restart.
    static const QString loaded = [] {
        // Qt answers -1 when the file is missing or is not a usable font. 0 is a valid id, hence
        // the test for >= 0 on the next line.
        const int id = QFontDatabase::addApplicationFont(kFontFile);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        // first() must not be called on an empty list, so the failed case is answered before it.
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

// The icons the app draws, by the font's code points.
const QHash<QString, char16_t> &codepoints()
{
    // Built once, on the first lookup. Several names may share a code point: "balance" and
    // "balance_outlined" are both 0xeaf6, so they look the same on screen. Similar names are not
    // always aliases, though: "mail_outline" is 0xe0e1 while "mail_outlined" is 0xe158, the glyph
    // of "mail". Each value has to fit in 16 bits, because codepoint() hands it out as a single
    // QChar; one above 0xffff would need a surrogate pair. A new icon needs only a new entry here.
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("account_balance"), 0xe84f},
        {QStringLiteral("account_balance_outlined"), 0xe84f},
        {QStringLiteral("account_circle"), 0xe853},
        {QStringLiteral("account_tree"), 0xe97a},
        {QStringLiteral("account_tree_outlined"), 0xe97a},
        {QStringLiteral("add"), 0xe145},
        {QStringLiteral("add_circle"), 0xe147},
        {QStringLiteral("add_circle_outline"), 0xe148},
        {QStringLiteral("add_comment"), 0xe266},
        {QStringLiteral("add_link"), 0xe178},
        {QStringLiteral("add_to_home_screen"), 0xe1fe},
        {QStringLiteral("album"), 0xe019},
        {QStringLiteral("arrow_back"), 0xe5c4},
        {QStringLiteral("arrow_circle_down_outlined"), 0xf181},
        {QStringLiteral("arrow_forward"), 0xe5c8},
        {QStringLiteral("arrow_forward_rounded"), 0xe5c8},
        {QStringLiteral("arrow_upward"), 0xe5d8},
        {QStringLiteral("article"), 0xef42},
        {QStringLiteral("article_outlined"), 0xef42},
        {QStringLiteral("attach_money"), 0xe227},
        {QStringLiteral("auto_awesome"), 0xe65f},
        {QStringLiteral("auto_fix_high"), 0xe663},
        {QStringLiteral("auto_stories"), 0xe666},
        {QStringLiteral("auto_stories_outlined"), 0xe666},
        {QStringLiteral("autorenew"), 0xe863},
        {QStringLiteral("back_hand_outlined"), 0xe764},
        {QStringLiteral("balance"), 0xeaf6},
        {QStringLiteral("balance_outlined"), 0xeaf6},
        {QStringLiteral("bar_chart"), 0xe26b},
        {QStringLiteral("bloodtype_outlined"), 0xefe4},
        {QStringLiteral("blur_circular"), 0xe3a2},
        {QStringLiteral("book"), 0xe865},
        {QStringLiteral("bookmark"), 0xe866},
        {QStringLiteral("bookmark_add"), 0xe598},
        {QStringLiteral("bookmark_border"), 0xe867},
        {QStringLiteral("bookmark_remove"), 0xe59a},
        {QStringLiteral("bookmarks"), 0xe98b},
        {QStringLiteral("border_color"), 0xe22b},
        {QStringLiteral("broken_image"), 0xe3ad},
        {QStringLiteral("bubble_chart"), 0xe6dd},
        {QStringLiteral("calendar_today_outlined"), 0xe935},
        {QStringLiteral("call_split"), 0xe0b6},
        {QStringLiteral("cancel"), 0xe5c9},
        {QStringLiteral("center_focus_strong"), 0xe3b4},
        {QStringLiteral("change_history"), 0xe86b},
        {QStringLiteral("chat_bubble_outline"), 0xe0cb},
        {QStringLiteral("check"), 0xe5ca},
        {QStringLiteral("check_circle"), 0xe86c},
        {QStringLiteral("check_circle_outline"), 0xe92d},
        {QStringLiteral("check_circle_rounded"), 0xe86c},
        {QStringLiteral("check_rounded"), 0xe5ca},
        {QStringLiteral("checklist"), 0xe6b1},
        {QStringLiteral("chevron_left"), 0xe5cb},
        {QStringLiteral("chevron_right"), 0xe5cc},
        {QStringLiteral("child_friendly"), 0xeb42},
        {QStringLiteral("church"), 0xeaae},
        {QStringLiteral("cleaning_services"), 0xf0ff},
        {QStringLiteral("close"), 0xe5cd},
        {QStringLiteral("close_fullscreen"), 0xf1cf},
        {QStringLiteral("close_rounded"), 0xe5cd},
        {QStringLiteral("cloud"), 0xe2bd},
        {QStringLiteral("cloud_done"), 0xe2bf},
        {QStringLiteral("cloud_download"), 0xe2c0},
        {QStringLiteral("cloud_off"), 0xe2c1},
        {QStringLiteral("collections_bookmark"), 0xe431},
        {QStringLiteral("compare_arrows"), 0xe915},
        {QStringLiteral("content_copy"), 0xe14d},
        {QStringLiteral("copyright"), 0xe90c},
        {QStringLiteral("crop_original"), 0xe3c4},
        {QStringLiteral("dashboard"), 0xe871},
        {QStringLiteral("delete"), 0xe872},
        {QStringLiteral("delete_outline"), 0xe92e},
        {QStringLiteral("description"), 0xe873},
        // The shipped font has no "diversity_1": its nearest glyph, "people".
        {QStringLiteral("diversity_1"), 0xe7fb},
        {QStringLiteral("donut_large"), 0xe917},
        {QStringLiteral("donut_small_outlined"), 0xe918},
        {QStringLiteral("download_done"), 0xf091},
        {QStringLiteral("download_done_outlined"), 0xf091},
        {QStringLiteral("download_for_offline"), 0xf000},
        {QStringLiteral("download_outlined"), 0xf090},
        {QStringLiteral("downloading"), 0xf001},
        {QStringLiteral("drag_handle"), 0xe25d},
        {QStringLiteral("drag_indicator"), 0xe945},
        {QStringLiteral("edit"), 0xe3c9},
        {QStringLiteral("edit_note"), 0xe745},
        {QStringLiteral("edit_outlined"), 0xe3c9},
        {QStringLiteral("emoji_events"), 0xea23},
        {QStringLiteral("equalizer"), 0xe01d},
        {QStringLiteral("error"), 0xe000},
        {QStringLiteral("error_outline"), 0xe001},
        {QStringLiteral("event"), 0xe878},
        {QStringLiteral("expand_less"), 0xe5ce},
        {QStringLiteral("expand_more"), 0xe5cf},
        {QStringLiteral("explore"), 0xe87a},
        {QStringLiteral("explore_outlined"), 0xe87a},
        {QStringLiteral("fact_check"), 0xf0c5},
        {QStringLiteral("fact_check_outlined"), 0xf0c5},
        {QStringLiteral("family_restroom"), 0xf1a2},
        {QStringLiteral("favorite_border"), 0xe87e},
        {QStringLiteral("file_download"), 0xe2c4},
        {QStringLiteral("filter_list"), 0xe152},
        {QStringLiteral("folder_open"), 0xe2c8},
        {QStringLiteral("format_align_center"), 0xe234},
        {QStringLiteral("format_align_left"), 0xe236},
        {QStringLiteral("format_bold"), 0xe238},
        {QStringLiteral("format_color_reset"), 0xe23b},
        {QStringLiteral("format_color_text"), 0xe23c},
        {QStringLiteral("format_italic"), 0xe23f},
        {QStringLiteral("format_list_bulleted"), 0xe241},
        {QStringLiteral("format_quote"), 0xe244},
        {QStringLiteral("format_size"), 0xe245},
        {QStringLiteral("format_underlined"), 0xe249},
        {QStringLiteral("forum"), 0xe0bf},
        {QStringLiteral("forward_10"), 0xe056},
        {QStringLiteral("fullscreen"), 0xe5d0},
        {QStringLiteral("fullscreen_exit"), 0xe5d1},
        {QStringLiteral("gesture"), 0xe155},
        {QStringLiteral("graphic_eq"), 0xe1b8},
        {QStringLiteral("grid_view"), 0xe9b0},
        {QStringLiteral("groups_outlined"), 0xf233},
        {QStringLiteral("handshake"), 0xebcb},
        {QStringLiteral("handshake_outlined"), 0xebcb},
        {QStringLiteral("headphones"), 0xf01f},
        {QStringLiteral("headphones_outlined"), 0xf01f},
        {QStringLiteral("headset"), 0xe310},
        {QStringLiteral("health_and_safety_outlined"), 0xe1d5},
        {QStringLiteral("help_outline"), 0xe8fd},
        {QStringLiteral("hide_image"), 0xf022},
        {QStringLiteral("highlight_off"), 0xe888},
        {QStringLiteral("history"), 0xe889},
        {QStringLiteral("history_edu"), 0xea3e},
        {QStringLiteral("history_edu_outlined"), 0xea3e},
        {QStringLiteral("how_to_reg_outlined"), 0xe174},
        {QStringLiteral("hub"), 0xe9f4},
        {QStringLiteral("hub_outlined"), 0xe9f4},
        {QStringLiteral("image"), 0xe3f4},
        {QStringLiteral("info_outline"), 0xe88f},
        {QStringLiteral("insights"), 0xf092},
        {QStringLiteral("insights_rounded"), 0xf092},
        {QStringLiteral("insights_outlined"), 0xf092},
        {QStringLiteral("ios_share"), 0xe6b8},
        {QStringLiteral("keyboard_arrow_down"), 0xe313},
        {QStringLiteral("keyboard_arrow_down_rounded"), 0xe313},
        {QStringLiteral("keyboard_arrow_up"), 0xe316},
        {QStringLiteral("keyboard_hide"), 0xe31a},
        {QStringLiteral("label"), 0xe892},
        {QStringLiteral("label_outline"), 0xe893},
        {QStringLiteral("landscape"), 0xe3f7},
        {QStringLiteral("language"), 0xe894},
        {QStringLiteral("layers"), 0xe53b},
        {QStringLiteral("library_music"), 0xe030},
        {QStringLiteral("lightbulb"), 0xe0f0},
        {QStringLiteral("lightbulb_outline"), 0xe90f},
        {QStringLiteral("link"), 0xe157},
        {QStringLiteral("link_rounded"), 0xe157},
        {QStringLiteral("link_off"), 0xe16f},
        {QStringLiteral("list"), 0xe896},
        {QStringLiteral("local_fire_department"), 0xef55},
        {QStringLiteral("local_fire_department_outlined"), 0xef55},
        {QStringLiteral("local_library"), 0xe54b},
        {QStringLiteral("lock"), 0xe897},
        {QStringLiteral("lock_open"), 0xe898},
        {QStringLiteral("lock_outline"), 0xe899},
        {QStringLiteral("login"), 0xea77},
        {QStringLiteral("logout"), 0xe9ba},
        {QStringLiteral("mail"), 0xe158},
        {QStringLiteral("mail_outline"), 0xe0e1},
        {QStringLiteral("mail_outlined"), 0xe158},
        {QStringLiteral("menu"), 0xe5d2},
        {QStringLiteral("menu_book"), 0xea19},
        {QStringLiteral("menu_book_outlined"), 0xea19},
        {QStringLiteral("menu_open"), 0xe9bd},
        {QStringLiteral("message"), 0xe0c9},
        {QStringLiteral("mic"), 0xe029},
        {QStringLiteral("mic_none"), 0xe02a},
        {QStringLiteral("more_horiz"), 0xe5d3},
        {QStringLiteral("more_vert"), 0xe5d4},
        {QStringLiteral("music_note"), 0xe405},
        {QStringLiteral("music_note_outlined"), 0xe405},
        {QStringLiteral("music_off"), 0xe440},
        {QStringLiteral("my_location"), 0xe55c},
        {QStringLiteral("note_alt_outlined"), 0xf040},
        {QStringLiteral("notes"), 0xe26c},
        {QStringLiteral("notifications"), 0xe7f4},
        {QStringLiteral("notifications_none"), 0xe7f5},
        {QStringLiteral("notifications_off"), 0xe7f6},
        {QStringLiteral("ondemand_video"), 0xe63a},
        {QStringLiteral("offline_pin"), 0xe90a},
        {QStringLiteral("offline_pin_outlined"), 0xe90a},
        {QStringLiteral("open_in_full"), 0xf1ce},
        {QStringLiteral("open_in_new"), 0xe89e},
        {QStringLiteral("palette"), 0xe40a},
        {QStringLiteral("pause"), 0xe034},
        {QStringLiteral("pause_circle_filled"), 0xe035},
        {QStringLiteral("people"), 0xe7fb},
        {QStringLiteral("person"), 0xe7fd},
        {QStringLiteral("person_add"), 0xe7fe},
        {QStringLiteral("person_outline"), 0xe7ff},
        {QStringLiteral("play_arrow"), 0xe037},
        {QStringLiteral("play_arrow_rounded"), 0xe037},
        {QStringLiteral("play_circle"), 0xe1c4},
        {QStringLiteral("play_circle_filled"), 0xe038},
        {QStringLiteral("play_circle_outline"), 0xe039},
        {QStringLiteral("push_pin"), 0xf10d},
        {QStringLiteral("push_pin_outlined"), 0xf10d},
        {QStringLiteral("queue_music"), 0xe03d},
        {QStringLiteral("queue_music_outlined"), 0xe03d},
        {QStringLiteral("quiz"), 0xf04c},
        {QStringLiteral("radio_button_unchecked"), 0xe836},
        {QStringLiteral("record_voice_over"), 0xe91f},
        {QStringLiteral("refresh"), 0xe5d5},
        {QStringLiteral("remove"), 0xe15b},
        {QStringLiteral("replay"), 0xe042},
        {QStringLiteral("replay_10"), 0xe059},
        {QStringLiteral("restart_alt"), 0xf053},
        {QStringLiteral("route"), 0xeacd},
        {QStringLiteral("save_alt"), 0xe171},
        {QStringLiteral("scatter_plot"), 0xe268},
        {QStringLiteral("schedule"), 0xe8b5},
        {QStringLiteral("school"), 0xe80c},
        {QStringLiteral("school_outlined"), 0xe80c},
        {QStringLiteral("search"), 0xe8b6},
        {QStringLiteral("search_off"), 0xea76},
        {QStringLiteral("sell"), 0xf05b},
        {QStringLiteral("sell_outlined"), 0xf05b},
        {QStringLiteral("settings"), 0xe8b8},
        {QStringLiteral("share"), 0xe80d},
        {QStringLiteral("shield"), 0xe9e0},
        {QStringLiteral("shield_outlined"), 0xe9e0},
        {QStringLiteral("short_text"), 0xe261},
        {QStringLiteral("shuffle"), 0xe043},
        {QStringLiteral("skip_next"), 0xe044},
        {QStringLiteral("skip_previous"), 0xe045},
        {QStringLiteral("smart_display"), 0xf06a},
        {QStringLiteral("smart_toy"), 0xf06c},
        {QStringLiteral("smartphone"), 0xe32c},
        {QStringLiteral("spa_outlined"), 0xeb4c},
        {QStringLiteral("speed"), 0xe9e4},
        {QStringLiteral("spellcheck"), 0xe8ce},
        {QStringLiteral("star"), 0xe838},
        {QStringLiteral("star_border"), 0xe83a},
        {QStringLiteral("sticky_note_2"), 0xf1fc},
        {QStringLiteral("sticky_note_2_outlined"), 0xf1fc},
        {QStringLiteral("stop"), 0xe047},
        {QStringLiteral("strikethrough_s"), 0xe257},
        {QStringLiteral("subdirectory_arrow_right"), 0xe5da},
        {QStringLiteral("subject"), 0xe8d2},
        {QStringLiteral("subtitles"), 0xe048},
        {QStringLiteral("summarize"), 0xf071},
        {QStringLiteral("support_agent"), 0xf0e2},
        {QStringLiteral("swap_horiz"), 0xe8d4},
        {QStringLiteral("swap_vert"), 0xe8d5},
        {QStringLiteral("sync"), 0xe627},
        {QStringLiteral("sync_alt_rounded"), 0xea18},
        {QStringLiteral("text_fields"), 0xe262},
        {QStringLiteral("timelapse"), 0xe422},
        {QStringLiteral("timeline"), 0xe922},
        {QStringLiteral("timer_outlined"), 0xe425},
        {QStringLiteral("title"), 0xe264},
        {QStringLiteral("toc"), 0xe8de},
        {QStringLiteral("touch_app"), 0xe913},
        {QStringLiteral("translate"), 0xe8e2},
        {QStringLiteral("translate_rounded"), 0xe8e2},
        {QStringLiteral("translate_outlined"), 0xe8e2},
        {QStringLiteral("trending_up"), 0xe8e5},
        {QStringLiteral("tune"), 0xe429},
        {QStringLiteral("tune_rounded"), 0xe429},
        {QStringLiteral("undo"), 0xe166},
        {QStringLiteral("unfold_less"), 0xe5d6},
        {QStringLiteral("unfold_more"), 0xe5d7},
        {QStringLiteral("verified_outlined"), 0xef76},
        {QStringLiteral("vertical_align_bottom"), 0xe258},
        {QStringLiteral("view_agenda"), 0xe8e9},
        {QStringLiteral("view_sidebar"), 0xf114},
        {QStringLiteral("visibility"), 0xe8f4},
        {QStringLiteral("volume_up"), 0xe050},
        {QStringLiteral("volunteer_activism"), 0xea70},
        {QStringLiteral("warning_amber"), 0xf083},
        {QStringLiteral("water_drop_outlined"), 0xe798},
        {QStringLiteral("wb_sunny_outlined"), 0xe430},
        {QStringLiteral("wb_twilight"), 0xe1c6},
        {QStringLiteral("widgets"), 0xe1bd},
        {QStringLiteral("wifi"), 0xe63e},
        {QStringLiteral("wifi_off"), 0xe648},
    };
    // The table is static, so the reference stays valid after the call and no lookup copies the
    // hash.
    return table;
}

} // namespace

// Builds a fresh QFont on each call; only the family name behind it is remembered.
QFont MaterialIcons::font(double size)
{
    // With an empty family this is still a usable QFont, but text drawn with it comes from
    // whatever font Qt falls back to. Code that draws with it directly should ask available()
    // first, as paint() does.
    QFont font(family());
    // setPixelSize() takes a whole number above zero, so the size is rounded to the nearest pixel
    // and held at 1 or more: 17.6 gives 18, and 0.3 rounds to 0 and is raised to 1. Pixels are
    // used instead of points so that the glyph matches boxes measured in logical pixels, whatever
    // the screen's DPI.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    // Without this Qt would look in other fonts for a character this one lacks. The code points
    // lie in the private use area, where another font may hold an unrelated symbol.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The match is exact and case-sensitive: "menu" is found, "Menu" is not.
QChar MaterialIcons::codepoint(const QString &name)
{
    // value() leaves the table untouched on a miss and answers 0, which makes a null QChar. No
    // entry uses 0, so isNull() on the result is a reliable test for an unknown name.
    return QChar(codepoints().value(name, 0));
}

// Asking loads the font if nothing has done so yet, and the answer then stays the same until the
// program ends. It speaks for the font only; whether a name is known is told by codepoint().
bool MaterialIcons::available()
{
    return !family().isEmpty();
}

// `box` gives the place and `size` the height of the font, and neither is derived from the other.
// A glyph larger than the box is clipped to it, since the text flags do not include
// Qt::TextDontClip.
void MaterialIcons::paint(QPainter &painter, const QRectF &box, const QString &name, const QColor &color, double size)
{
    const QChar glyph = codepoint(name);
    // Both tests come before the painter is touched, so a call that draws nothing leaves it as it
    // was. The name is tested first, so an unknown one does not cause the font to be loaded.
    if (glyph.isNull() || !available()) {
        return;
    }
    // The font and pen set below would otherwise stay on the caller's painter and change what it
    // draws next. There must be no return between here and restore().
    painter.save();
    painter.setFont(font(size));
    // Text is drawn in the pen's colour; the brush plays no part.
    painter.setPen(color);
    // Centring works on the character's advance and line height, not on its visible outline, so a
    // glyph that sits off-centre in its own cell looks off-centre in the box too.
    painter.drawText(box, Qt::AlignCenter, QString(glyph));
    painter.restore();
}

// The colour is drawn into the pixmaps, so an icon does not follow a later change of colour: the
// caller has to ask for a new one and set it again.
QIcon MaterialIcons::icon(const QString &name, const QColor &color, double size)
{
    // Views that make many small icons (a chip per reply, a button per row) ask for the same
    // few again and again: each is drawn once per ratio and kept in the pixmap cache.
    QIcon icon;
    // Both ratios go into the one QIcon, which chooses between them for the screen it is drawn on.
    // The pixmap's size, its scale and its cache key all follow from `ratio`, so another ratio
    // needs only to be added to this list.
    for (const qreal ratio : {1.0, 2.0}) {
        // The key has to name everything the pixels depend on; with one part left out, one icon
        // would be served in place of another. "menu" in opaque red at size 24 and ratio 2 gives
        // "material-icon|menu|ffff0000|24|2". The colour includes its alpha, so a faded icon gets
        // its own entry. The prefix keeps these keys apart from others in the cache, which the
        // whole application shares.
        const QString key = QStringLiteral("material-icon|%1|%2|%3|%4").arg(name).arg(color.rgba(), 0, 16).arg(size).arg(ratio);
        QPixmap pixmap;
        // The cache has a size limit and may drop entries at any time, so a miss is normal even
        // for an icon drawn before; it is simply drawn again.
        if (!QPixmapCache::find(key, &pixmap)) {
            // Measured in device pixels and rounded up so that a fractional size keeps its last
            // row and column: 17.5 becomes 18 at ratio 1 and 35 at ratio 2.
            pixmap = QPixmap(QSize(int(std::ceil(size * ratio)), int(std::ceil(size * ratio))));
            // Has to be set before the painter is opened, so that the painter works in logical
            // pixels. At ratio 2 an icon of size 24 has 48 device pixels a side, yet is painted
            // into a box of 24 by 24.
            pixmap.setDevicePixelRatio(ratio);
            // A new pixmap's contents are undefined until it is filled; this also gives it the
            // alpha channel the icon's surroundings need.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            // When paint() draws nothing, the pixmap stays transparent and is cached like the
            // others. The caller then gets a blank icon of the right size, not a null QIcon.
            paint(painter, QRectF(0, 0, size, size), name, color, size);
            // The painter has to let go of the pixmap before it is copied into the cache and the
            // icon.
            painter.end();
            // The cache takes a shared copy, so the pixels are not duplicated. If it refuses the
            // pixmap, the local one still goes into the icon below.
            QPixmapCache::insert(key, pixmap);
        }
        // Reached on a hit and on a miss alike, so the icon has both pixmaps whatever the cache
        // held.
        icon.addPixmap(pixmap);
    }
    return icon;
}
