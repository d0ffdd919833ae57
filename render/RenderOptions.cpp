/*
 * Turns the command line into a checked TRenderOptions in two stages. Collect splits the arguments
 * into a map from name to value and refuses unknown names, repeated names and missing or unwanted
 * values, without knowing what the values mean. ParseRenderOptions then looks names up in its own
 * fixed order, so the order in which the options were given does not matter; it converts the text
 * and rejects combinations that contradict each other. The first check that fails throws
 * ERenderInput, so a run reports one problem at a time.
 */
#include "render/RenderOptions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include <QMetaEnum>

#include "component/EffectSettings.h"
#include "component/TimePacing.h"
#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"
#include "render/RenderErrors.h"

namespace trelvix::render {
namespace {

constexpr std::int32_t MaxStripFrames = 100;

// Texts of different lengths are unequal. The casts are needed because tolower is undefined for
// negative values, which a signed char holds for bytes from 0x80 up.
bool SameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The length is tested first, since the subtraction would wrap for a text shorter than the suffix.
// Case is ignored, so "RUN.PNG" counts as ending in ".png".
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

// The effect names in the demonstration program's order, for messages.
std::string EffectNames()
{
    std::string names;
    for (TAnimationOperation operation : EffectListOrder)
        names.append(names.empty() ? "" : ", ").append(Effects[operation].Name);
    return names;
}

// Index of `text` in `names` (any case); raises a message listing the names otherwise.
template <std::size_t N>
int Choose(std::string_view option, std::string_view text, const std::array<const char*, N>& names)
{
    for (std::size_t i = 0; i < N; ++i)
        if (SameText(text, names[i]))
            return static_cast<int>(i);
    std::string list;
    for (const char* name : names)
        list.append(list.empty() ? "" : "|").append(name);
    throw ERenderInput(std::string(option) + ": \"" + std::string(text) + "\" is not one of " + list);
}

// The curve named `text` (any case): a type of QEasingCurve::Type that needs nothing more.
QEasingCurve::Type ChooseEasing(std::string_view text)
{
    const QMetaEnum types = QMetaEnum::fromType<QEasingCurve::Type>();
    std::string names;
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = static_cast<QEasingCurve::Type>(types.value(i));
        // Curves that need more than their type are skipped before the comparison, so they can
        // neither be chosen nor show up in the list of the error message.
        if (!IsStandardCurve(type))
            continue;
        if (SameText(text, types.key(i)))
            return type;
        names.append(names.empty() ? "" : ", ").append(types.key(i));
    }
    throw ERenderInput("--easing: unknown curve \"" + std::string(text) + "\" (one of " + names + ")");
}

// Choose returns a position in one of these arrays and ParseRenderOptions casts it to the enum, so
// "up" selects the modifier with value 2. Reordering or inserting a name changes what the options
// mean unless the enum changes with it.
constexpr std::array<const char*, 4> ModifierNames = {"left", "right", "up", "down"};
constexpr std::array<const char*, 6> RGBOrderNames = {"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};
// In the order of TFillMode.
constexpr std::array<const char*, 4> FillModeNames = {"pad", "stretch", "fit", "crop"};

// An option must stand in one of these two lists or Collect refuses it. The list also decides the
// syntax: a name in Flags takes no value, a name in Valued uses up the next argument unless the
// value follows an equals sign.
const std::vector<std::string_view> Flags = {"--help", "-h", "--list-effects", "--reverse", "--smooth", "--play", "--preset"};
const std::vector<std::string_view> Valued = {"--effect", "--modifier", "--delta", "--steps", "--interval",
                                              "--duration", "--easing", "--color", "--rgb-order", "--picture",
                                              "--backdrop", "--size", "--fill-mode", "--quality", "--progress", "--max-frames", "--keep-frames", "--strip",
                                              "--out"};

bool Contains(const std::vector<std::string_view>& list, std::string_view name)
{
    return std::ranges::find(list, name) != list.end();
}

// The raw options: each name with its value (empty for flags), each name at most once.
std::map<std::string, std::string, std::less<>> Collect(const std::vector<std::string>& arguments)
{
    std::map<std::string, std::string, std::less<>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i], value;
        const std::size_t equals = name.find('=');
        // Only names with two dashes are split, and at the first equals sign: "--out=a=b.png"
        // gives the value "a=b.png", while "-h=1" stays whole and is refused as unknown.
        const bool inlineValue = name.starts_with("--") && equals != std::string::npos;
        if (inlineValue) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (Contains(Flags, name)) {
            if (inlineValue)
                throw ERenderInput(name + " takes no value");
        } else if (Contains(Valued, name)) {
            if (!inlineValue) {
                if (i + 1 == arguments.size())
                    throw ERenderInput(name + " needs a value");
                // The next argument is taken whatever it looks like. That lets "--delta -5" work,
                // but it also means that "--out --play" names a path "--play" and leaves the play
                // flag unset.
                value = arguments[++i];
            }
        } else if (name.starts_with("-")) {
            throw ERenderInput("unknown option " + name + " (see --help)");
        } else {
            throw ERenderInput("unexpected argument \"" + name + "\" (see --help)");
        }
        // Renamed before it is stored, so later code asks for "--help" only and giving both
        // spellings counts as a repetition.
        if (name == "-h")
            name = "--help";
        // emplace leaves an existing entry alone and returns false, which is how a repeated option
        // is noticed.
        if (!given.emplace(name, value).second)
            throw ERenderInput(name + " is given more than once");
    }
    return given;
}

} // namespace

// Works from the general to the particular: help and list requests, the effect and its preset, the
// explicit properties, then the output and the rules of the chosen mode. Options left out keep the
// defaults of TRenderOptions, apart from what a preset sets.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& arguments)
{
    const auto given = Collect(arguments);
    const auto has = [&](std::string_view name) { return given.contains(name); };
    // Call this only after has() was true for the same name: the result of find is dereferenced
    // untested. The reference points into the map and stays valid while it lives.
    const auto value = [&](std::string_view name) -> const std::string& { return given.find(name)->second; };

    TRenderOptions options;
    options.Help = has("--help");
    options.ListEffects = has("--list-effects");
    // Leaves before the required options are checked, so "--help" works without --out. Collect has
    // already run, so an unknown or repeated option is still an error beside it.
    if (options.Help || options.ListEffects)
        return options;

    TPaintProperties& properties = options.Properties;
    if (has("--effect")) {
        const TEffectInfo* effect = FindEffectByName(value("--effect"));
        if (!effect)
            throw ERenderInput("--effect: unknown effect \"" + value("--effect") + "\" (one of " + EffectNames() + ")");
        // Set before the preset is looked up, because the preset belongs to this operation.
        properties.Operation = effect->Operation;
    }
    // Applied before the explicit options are read, which lets them win wherever they stand: with
    // "--delta 5 --preset" Delta first takes the preset's value and then becomes 5.
    if (has("--preset")) {
        // What the demonstration program loads when the effect is chosen there, starting from
        // what it shows at start-up (Delta 1, Color black, the first channel order).
        const TEffectPreset& preset = PresetFor(properties.Operation);
        options.Interval = preset.Interval;
        options.Steps = preset.Steps;
        // A preset without a Delta of its own gives 1, not the 10 that the usage text names as the
        // general default.
        properties.Delta = preset.Delta.value_or(1);
        properties.Color = clBlack;
        properties.RGBOrder = coRGB;
    }
    if (has("--modifier"))
        properties.Modifier = static_cast<TAnimationModifier>(Choose("--modifier", value("--modifier"), ModifierNames));
    // Assigned without a test: a flag that is absent simply gives false.
    properties.Reverse = has("--reverse");
    properties.Smooth = has("--smooth");
    if (has("--delta"))
        properties.Delta = ParseInt32("--delta", value("--delta"));
    if (has("--steps"))
        options.Steps = ParseInt32("--steps", value("--steps"));
    if (has("--interval"))
        options.Interval = ParseUInt32("--interval", value("--interval"));
    if (has("--color"))
        properties.Color = ParseRGBColor("--color", value("--color"));
    if (has("--rgb-order"))
        properties.RGBOrder = static_cast<TRGBOrder>(Choose("--rgb-order", value("--rgb-order"), RGBOrderNames));
    if (has("--picture")) {
        if (value("--picture").empty())
            throw ERenderInput("--picture: the file name is empty");
        options.Picture = value("--picture");
    }
    if (has("--backdrop")) {
        if (value("--backdrop").empty())
            throw ERenderInput("--backdrop: the file name is empty");
        options.Backdrop = value("--backdrop");
    }
    // Left unset otherwise, which makes Render take the size of the loaded picture.
    if (has("--size"))
        options.Size = ParseSize("--size", value("--size"));
    if (has("--fill-mode"))
        options.FillMode = static_cast<TFillMode>(Choose("--fill-mode", value("--fill-mode"), FillModeNames));

    if (!has("--out") || value("--out").empty())
        throw ERenderInput("--out PATH is required (see --help)");
    options.Out = value("--out");
    // The two are equal when both are given and when neither is, so a single comparison refuses
    // both mistakes.
    if (has("--progress") == has("--play"))
        throw ERenderInput("give exactly one of --progress P (one frame) and --play (the whole run)");

    if (has("--progress")) {
        // These would have no effect on a single frame, so they are refused, not ignored. If
        // several are given, the first in this list is the one named.
        for (std::string_view playOnly : {"--max-frames", "--keep-frames", "--strip", "--duration", "--easing", "--quality"})
            if (has(playOnly))
                throw ERenderInput(std::string(playOnly) + " goes with --play, not --progress");
        options.Progress = ParseInt32("--progress", value("--progress"));
        if (!EndsWith(options.Out, ".png"))
            throw ERenderInput("--out: one frame is written as a PNG file; give a name ending in .png");
        options.Output = TOutputKind::SingleFrame;
        return options;
    }

    if (has("--duration")) {
        // Paced by time, as the control with a Duration: Steps plays no part, and the ticks
        // must come (an interval of 0, or of 2^31 ms and more, never ticks on the control).
        options.Duration = ParseInt32("--duration", value("--duration"));
        if (options.Duration < 1)
            throw ERenderInput("--duration: at least 1 ms, not " + value("--duration"));
        // Only a --steps actually given is a contradiction; a step count that came from the preset
        // stays in the options and is not used by a timed run.
        if (has("--steps"))
            throw ERenderInput("--steps paces a run by ticks and --duration by time; give one of them");
        // Tests the final interval, so a default or preset value is held to the same range as one
        // given with --interval. Without --duration the full unsigned range stays allowed, 0
        // included.
        if (options.Interval < 1 || options.Interval > INT32_MAX)
            throw ERenderInput("--interval: a run paced by --duration ticks every 1 to 2147483647 ms, not " +
                               std::to_string(options.Interval));
        if (has("--easing"))
            options.Easing = ChooseEasing(value("--easing"));
    } else if (has("--easing")) {
        throw ERenderInput("--easing goes with --duration MS");
    }
    if (has("--max-frames")) {
        options.MaxFrames = ParseInt32("--max-frames", value("--max-frames"));
        if (options.MaxFrames < 1)
            throw ERenderInput("--max-frames: at least 1 paint, not " + value("--max-frames"));
    }
    if (has("--quality")) {
        // Together with --strip this can never succeed: a quality needs a .webp name and a strip
        // needs a .png name, so one of the two checks fails.
        if (!EndsWith(options.Out, ".webp"))
            throw ERenderInput("--quality goes with --play --out FILE.webp");
        options.Quality = ParseInt32("--quality", value("--quality"));
        if (*options.Quality < 0 || *options.Quality > 100)
            throw ERenderInput("--quality: from 0 to 100, not " + value("--quality"));
    }
    if (has("--strip")) {
        const std::int32_t count = ParseInt32("--strip", value("--strip"));
        if (count < 1 || count > MaxStripFrames)
            throw ERenderInput("--strip: from 1 to " + std::to_string(MaxStripFrames) + " frames, not " + value("--strip"));
        if (!EndsWith(options.Out, ".png"))
            throw ERenderInput("--out: a strip is written as a PNG file; give a name ending in .png");
        if (has("--keep-frames"))
            throw ERenderInput("--keep-frames goes with a frame directory or a WebP, not with --strip");
        // The range check above makes the cast to an unsigned type harmless, as a negative count
        // cannot reach it.
        options.StripFrames = static_cast<std::size_t>(count);
        options.Output = TOutputKind::Strip;
        return options;
    }
    // Reached only without --strip, hence the hint in the message.
    if (EndsWith(options.Out, ".png"))
        throw ERenderInput("--out: --play writes a directory of frames or a .webp file; add --strip N for a PNG strip");
    // A name with any other ending, or none, is taken as a directory, so "run.gif" becomes a
    // directory of PNG frames.
    options.Output = EndsWith(options.Out, ".webp") ? TOutputKind::WebP : TOutputKind::FrameDirectory;
    if (has("--keep-frames")) {
        options.KeepFrames = ParseInt32("--keep-frames", value("--keep-frames"));
        // The lower bound leaves room for both ends of the run and also keeps Render's cast to
        // std::size_t from meeting a negative number.
        if (*options.KeepFrames < 2)
            throw ERenderInput("--keep-frames: at least 2 (the first and the last), not " + value("--keep-frames"));
    }
    return options;
}

// The raw string is broken once to insert EffectNames(), so the list of effects follows the table.
// The defaults and ranges are typed out in the text and have to be edited along with the code that
// sets them. A closing parenthesis directly followed by a double quote would end the string early.
std::string RenderUsage()
{
    return R"(Usage: trelvix-render [options] --out PATH
Paints frames of the Trelvix control without a screen, exactly as the control paints them.

  --effect NAME          the effect, any case (default Marquee):
                         )" + EffectNames() + R"(
  --modifier left|right|up|down                (default left)
  --reverse              play in reverse
  --smooth               filtered stretching, as the control's Smooth: a shrunk area shows
                         the average of the pixels it covers (default: their AND, the classic
                         rule)
  --delta N              the Delta property, a 32-bit integer (default 10)
  --steps N              Progress added per tick, a 32-bit integer (default 1)
  --interval MS          frame time of an animation (default 100)
  --color RRGGBB         the Color property (default 000000)
  --rgb-order RGB|RBG|GRB|GBR|BRG|BGR          (default RGB)
  --preset               Interval, Steps and Delta from the demonstration program's preset of
                         the effect (options given explicitly still win)
  --picture FILE         any picture Qt reads: PNG, JPEG, BMP, GIF, WebP, TIFF, SVG, ...
                         (default: the demonstration program's picture)
  --backdrop FILE        a picture behind the picture: the effect becomes a transition from
                         it to the picture
  --size WxH             the control's size (default: the picture's size)
  --fill-mode pad|stretch|fit|crop              how the picture and the backdrop fit the
                         size, as the control's FillMode (default pad: unscaled)

  --progress P           one frame: the paint of a control whose Progress is P; --out FILE.png
  --play                 the whole run as a playing control paints it: Start (P = -1), then
                         for every tick P += steps and one paint, until the paint that sets
                         Finished. --out DIR writes DIR/frame-00000.png, ... (DIR must not
                         exist or be empty); --out FILE.webp writes one animated WebP
  --quality Q            with --play --out FILE.webp: lossy frames of quality 0 to 100, a
                         smaller file (default: lossless, every pixel as painted)
  --max-frames N         at most N paints in a run (default 10000)
  --keep-frames N        with --play: write at most N of the paints (every k-th, always the
                         first and the last); a WebP shows each for k intervals
  --strip N              with --play --out FILE.png: N frames of the run (the first, the last
                         and evenly between), top to bottom
  --duration MS          with --play: pace the run by time instead of by --steps, as the
                         control with a Duration does: tick k comes at k x interval ms and
                         sets P from E x easing(t / MS); the tick at t >= MS finishes the effect
  --easing NAME          with --duration: the curve, one of Qt's QEasingCurve types by name,
                         any case (Linear, InQuad, OutCubic, InOutSine, OutBounce, ...;
                         default Linear)
  --list-effects         print the effect names in the demonstration program's order
  --help                 this text

Every paint prints: progress_in=<P> progress_out=<P after the paint> finished=<0|1>
Exit status: 0 done, 1 the effect raised an error (message on standard error),
2 bad input (one-line message). An output appears only when it is complete.
)";
}

} // namespace trelvix::render
