/*
 * Inspects and edits the saved preferences through five subcommands held in a table. PrefsCommand
 * finds the row, answers help, splits the remaining words and checks the operand count against the
 * row before calling its function. That function opens the store through a shared StoreOpener,
 * which also words the failure messages. Values are printed by their stored type, while set needs
 * the type spelled out and parses the text strictly before the store is touched.
 */
#include "app/PrefsCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Json.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace app {
namespace {

using engine::PrefStore;
using engine::PrefValue;

constexpr std::string_view kHelp =
    "Usage: fivetowers [--data-dir DIR] prefs SUBCOMMAND\n"
    "\n"
    "Reads and changes the saved preferences (prefs.db in the data directory).\n"
    "\n"
    "Subcommands:\n"
    "  dump                          print every key as one JSON object:\n"
    "                                {\"KEY\": {\"type\": \"int\"|\"float\"|\"string\", \"value\": "
    "...}}\n"
    "  get KEY                       print the value of KEY (nothing, status 1, when absent)\n"
    "  set KEY VALUE --int|--float|--string\n"
    "                                store VALUE under KEY with that type\n"
    "  delete KEY                    remove KEY\n"
    "  reset                         remove every key\n"
    "\n"
    "Run 'fivetowers prefs SUBCOMMAND --help' for one subcommand.\n";

// Opened only once the arguments are known to be good, so a usage error never
// creates a data directory or a store file. Straight to the file: a tool must
// fail loudly rather than change an in-memory stand-in.
class StoreOpener {
public:
    StoreOpener(std::string where, std::ostream& err) : where_(std::move(where)), err_(err) {}

    // The opener owns the store, so the returned pointer lasts only as long as the opener and
    // until the next Open. On null the reason is already on err, and callers just return a failure
    // status.
    PrefStore* Open() {
        const auto path = engine::DefaultPrefStorePath();
        std::string problem;
        store_ = engine::SqlitePrefStore::Open(path, &problem);
        if (!store_) err_ << where_ << ": " << path.string() << ": " << problem << '\n';
        return store_.get();
    }
    // Exit status of a change: the store logs why it failed, the tool says so too.
    int Changed(bool changed) {
        if (changed) return kExitOk;
        err_ << where_ << ": the preference store could not be changed\n";
        return kExitFailure;
    }
    const std::string& Where() const { return where_; }

private:
    std::string where_;
    // Borrowed, so the stream has to outlive the opener.
    std::ostream& err_;
    std::unique_ptr<engine::SqlitePrefStore> store_;
};

struct Subcommand {
    std::string_view name;
    std::string_view help;
    // Their number is the exact operand count PrefsCommand enforces, and their text is what a
    // "missing" message names.
    std::vector<std::string_view> operandNames;
    // Operands are counted and options other than set's refused before this runs.
    int (*run)(StoreOpener& opener, const SplitArgs& args, std::ostream& out, std::ostream& err);
};

// Shortest text that reads back as the same float; JSON gets the double of that
// text, so 0.1f dumps as 0.1 rather than 0.10000000149011612.
std::string FloatText(float value) {
    // The shortest form of a float, such as -1.1754944e-38, is far below 64 characters, so the
    // error code is not consulted. to_chars writes no terminator, which is why the length comes
    // from result.ptr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

engine::Json JsonOf(const PrefValue& value) {
    if (const auto* number = std::get_if<float>(&value)) {
        if (!std::isfinite(*number)) return nullptr;  // JSON has no infinity
        const std::string text = FloatText(*number);
        double widened = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), widened);
        return widened;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    // Whatever is neither float nor integer is taken to be a string; std::get would throw on
    // another alternative, so a new value type needs its own branch here and in TextOf.
    return std::get<std::string>(value);
}

// Unlike JsonOf, this can show a float that is not finite: infinity comes out as "inf".
std::string TextOf(const PrefValue& value) {
    if (const auto* number = std::get_if<float>(&value)) return FloatText(*number);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

int Dump(StoreOpener& opener, const SplitArgs&, std::ostream& out, std::ostream&) {
    PrefStore* store = opener.Open();
    if (!store) return kExitFailure;
    engine::Json dump = engine::Json::object();
    for (const auto& entry : store->Entries()) {
        // Both inner pairs begin with a string, so the JSON library builds an object from the
        // braces and not an array. An integer 3 under "A" becomes {"A": {"type": "int", "value":
        // 3}}.
        dump[entry.key] = {{"type", engine::PrefTypeName(engine::TypeOf(entry.value))},
                           {"value", JsonOf(entry.value)}};
    }
    // Keys and values written by the game may hold any bytes; never throw on them.
    out << dump.dump(2, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    return kExitOk;
}

int Get(StoreOpener& opener, const SplitArgs& args, std::ostream& out, std::ostream&) {
    PrefStore* store = opener.Open();
    if (!store) return kExitFailure;
    const std::string_view key = args.operands[0];
    // Going through the entries gives the value along with its stored type, which the caller does
    // not have to know. A missing key falls out of the loop to status 1 without a message.
    for (const auto& entry : store->Entries()) {
        if (entry.key == key) {
            out << TextOf(entry.value) << '\n';
            return kExitOk;
        }
    }
    return kExitFailure;
}

// from_chars rejects a leading plus, so "+5" is cut to "5". "+-5" stays whole and is then refused,
// where cutting it would have let it through as -5.
std::string_view SkipPlus(std::string_view text) {
    return text.size() > 1 && text[0] == '+' && text[1] != '-' ? text.substr(1) : text;
}

// The whole text must be the number; nullopt after writing the usage error.
template <class T>
std::optional<T> ParseNumber(std::string_view text, std::string_view what, std::string_view where,
                             std::ostream& err) {
    const std::string_view digits = SkipPlus(text);
    T value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Tested before the check for leftover characters, so a number that is too large is reported
    // as such: 2147483648 is out of range for a 32-bit integer.
    if (error == std::errc::result_out_of_range) {
        UsageError(err, where, "VALUE is out of range for " + std::string(what));
        return std::nullopt;
    }
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 with end
    // short of the text; comparing end catches that.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        UsageError(err, where,
                   std::is_integral_v<T> ? "VALUE is not an integer" : "VALUE is not a number");
        return std::nullopt;
    }
    return value;
}

int Set(StoreOpener& opener, const SplitArgs& args, std::ostream&, std::ostream& err) {
    const std::string& where = opener.Where();
    // Unknown options are reported first, then too many, then none, so a mistyped type is named
    // instead of being called missing. Giving the same type twice is refused too.
    for (std::string_view option : args.options) {
        if (option != "--int" && option != "--float" && option != "--string") {
            return UsageError(err, where, "unknown option " + std::string(option));
        }
    }
    if (args.options.size() > 1) {
        return UsageError(err, where, "give only one of --int, --float, --string");
    }
    if (args.options.empty()) {
        return UsageError(err, where, "give the type of VALUE: --int, --float or --string");
    }
    // Both indexes rely on PrefsCommand having checked for exactly two operands.
    const std::string_view key = args.operands[0];
    const std::string_view text = args.operands[1];
    const std::string_view type = args.options[0];
    if (type == "--int") {
        auto value = ParseNumber<std::int32_t>(text, "a 32-bit integer", where, err);
        // ParseNumber has already written the message, so only the status is left to return.
        if (!value) return kExitUsage;
        PrefStore* store = opener.Open();
        return store ? opener.Changed(store->SetInt(key, *value)) : kExitFailure;
    }
    if (type == "--float") {
        auto value = ParseNumber<float>(text, "a float", where, err);
        if (!value) return kExitUsage;
        // from_chars reads "inf" and "nan" as valid floats, so they have to be turned away here.
        if (!std::isfinite(*value)) return UsageError(err, where, "VALUE must be a finite number");
        PrefStore* store = opener.Open();
        return store ? opener.Changed(store->SetFloat(key, *value)) : kExitFailure;
    }
    // Only --string is left at this point. The text is stored as given, so "+5" keeps its plus
    // sign.
    PrefStore* store = opener.Open();
    return store ? opener.Changed(store->SetString(key, text)) : kExitFailure;
}

int Delete(StoreOpener& opener, const SplitArgs& args, std::ostream&, std::ostream&) {
    PrefStore* store = opener.Open();
    // Open has already explained a null store, so no second message is written for it.
    return store ? opener.Changed(store->DeleteKey(args.operands[0])) : kExitFailure;
}

int Reset(StoreOpener& opener, const SplitArgs&, std::ostream&, std::ostream&) {
    PrefStore* store = opener.Open();
    return store ? opener.Changed(store->DeleteAll()) : kExitFailure;
}

// A function may index only as many operands as its row lists, since that count is all
// PrefsCommand checks. kHelp and the "give a subcommand" message repeat these names in their own
// text and must be changed along with the table.
const Subcommand kSubcommands[] = {
    {"dump",
     "Usage: fivetowers [--data-dir DIR] prefs dump\n"
     "\n"
     "Prints every key as one JSON object mapping the key to\n"
     "{\"type\": \"int\" | \"float\" | \"string\", \"value\": ...}. A float that is\n"
     "not finite shows as null.\n",
     {},
     Dump},
    {"get",
     "Usage: fivetowers [--data-dir DIR] prefs get KEY\n"
     "\n"
     "Prints the value of KEY. Prints nothing and exits with status 1 when KEY is absent.\n",
     {"KEY"},
     Get},
    {"set",
     "Usage: fivetowers [--data-dir DIR] prefs set KEY VALUE (--int | --float | --string)\n"
     "\n"
     "Stores VALUE under KEY as a 32-bit integer, a finite float or a string,\n"
     "replacing whatever KEY held. Put -- before a KEY or VALUE that starts with --.\n",
     {"KEY", "VALUE"},
     Set},
    {"delete",
     "Usage: fivetowers [--data-dir DIR] prefs delete KEY\n"
     "\n"
     "Removes KEY. Removing an absent key is not an error.\n",
     {"KEY"},
     Delete},
    {"reset",
     "Usage: fivetowers [--data-dir DIR] prefs reset\n"
     "\n"
     "Removes every key.\n",
     {},
     Reset},
};

}  // namespace

int PrefsCommand(Args args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return UsageError(err, "fivetowers prefs",
                          "give a subcommand: dump, get, set, delete or reset");
    }
    // Only the first word is looked at, so "prefs set --help" goes on to the help of set.
    if (IsHelpFlag(args[0])) {
        out << kHelp;
        return kExitOk;
    }
    const auto* subcommand =
        std::find_if(std::begin(kSubcommands), std::end(kSubcommands),
                     [name = args[0]](const Subcommand& s) { return s.name == name; });
    if (subcommand == std::end(kSubcommands)) {
        return UsageError(
            err, "fivetowers prefs",
            "unknown subcommand '" + std::string(args[0]) + "' (see fivetowers prefs --help)");
    }
    const Args rest = args.subspan(1);
    // Answered before operands are counted, so "prefs get --help" works without a KEY. A --help
    // behind "--" is not seen here and can be stored as a value.
    if (WantsHelp(rest)) {
        out << subcommand->help;
        return kExitOk;
    }

    const std::string where = "fivetowers prefs " + std::string(subcommand->name);
    const SplitArgs split = SplitArguments(rest);
    // Only set takes options, and it checks them itself.
    if (subcommand->name != "set" && !split.options.empty()) {
        return UsageError(err, where, "unknown option " + std::string(split.options[0]));
    }
    const auto& names = subcommand->operandNames;
    if (split.operands.size() < names.size()) {
        // The number of operands given is also the index of the first missing name: "prefs set
        // volume" has one, and names[1] is VALUE.
        return UsageError(err, where, "missing " + std::string(names[split.operands.size()]));
    }
    // The first surplus operand sits at names.size(), so "prefs get A B" complains about B.
    if (split.operands.size() > names.size()) {
        return UsageError(
            err, where, "unexpected argument '" + std::string(split.operands[names.size()]) + "'");
    }

    // Creating the opener touches no file yet; the subcommand decides when to call Open.
    StoreOpener opener(where, err);
    return subcommand->run(opener, split, out, err);
}

}  // namespace app
