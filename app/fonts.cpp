#include "app/fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace dozura {

namespace {

// Where Debian's packages put the two families.
constexpr const char *LiberationFolders[] = {"/usr/share/fonts/truetype/liberation",
                                             "/usr/share/fonts/truetype/liberation2"};
constexpr const char *DejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// The folders, the font library's caches of them (the system's, written when
// the fonts were installed, and the user's), no rescanning while the program
// runs; the names the screens, the reports and the help ask for; and the
// rendering the system gives by default (smoothed, slight hinting, the
// default colour filter, no hinting of the DejaVu faces below 7.5 pixels).
constexpr char Configuration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <config><rescan><int>0</int></rescan></config>

  <alias binding="same"><family>Arial</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Helvetica</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias binding="same"><family>Times New Roman</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias binding="same"><family>Courier New</family><prefer><family>Liberation Mono</family></prefer></alias>

  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family><family>Liberation Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family><family>Liberation Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family><family>Liberation Mono</family></prefer></alias>

  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
  <match target="font">
    <test name="family"><string>DejaVu Sans</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans Mono</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Serif</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

bool ownInUse = false;

bool fontsPresent()
{
    std::error_code error;
    bool liberation = false;
    for (const char *folder : LiberationFolders)
        liberation = liberation
                     || std::filesystem::exists(std::filesystem::path(folder) / "LiberationSans-Regular.ttf", error);
    return liberation && std::filesystem::exists(std::filesystem::path(DejaVuFolder) / "DejaVuSans.ttf", error);
}

void install()
{
    if (!fontsPresent())
        return;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(Configuration), FcTrue)
        || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return;
    }
    // Both families must really be there (a folder can hold damaged files).
    bool bothFound = true;
    for (const char *family : {"Liberation Sans", "DejaVu Sans"}) {
        FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
        FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet *found = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
        bothFound = bothFound && found && found->nfont > 0;
        if (found)
            FcFontSetDestroy(found);
        if (objects)
            FcObjectSetDestroy(objects);
        if (pattern)
            FcPatternDestroy(pattern);
    }
    if (!bothFound || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return;
    }
    // The configuration stays for the whole run: its reference is not given
    // back (whether the library took one of its own differs by version).
    ownInUse = true;
}

} // namespace

FontConfiguration::FontConfiguration()
{
    static const bool installed = (install(), true);
    (void)installed;
}

bool FontConfiguration::inUse()
{
    return ownInUse;
}

} // namespace dozura
