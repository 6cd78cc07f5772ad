// Feeds mutated and deeply nested JSON to the scenario, settings and content loaders, and mutated
// glTF binaries to the model reader, for a bounded time. Every input must end in a value or an exception; a crash, a hang past the bound or a
// sanitizer report is a failure. Seeds are the shipped and fixture files.
//
//   talon_loader_fuzz [--seconds N] [--seed S]
#include "app/GameLibraries.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/ModelFile.h"
#include "platform/runtime/Runtime.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using talon::Json;

// Selects the loader an input is sent to. Model inputs are binary and are read from memory, while
// the other three are JSON text that goes through a file and is also used to compare the two JSON
// readers.
enum class Target { Scenario, Settings, Scene, Model };

struct Seed {
    Target target;
    std::string text;
};

// Reads raw bytes, so binary models pass through unchanged. A file that cannot be opened gives an
// empty string, which the mutator turns into "{}" before using it.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder that is not there adds no seeds, but the two settings entries and the three models are
// added in any case, so the list is not empty.
std::vector<Seed> seeds(const fs::path& source) {
    std::vector<Seed> out;
    const auto add = [&](Target target, const fs::path& folder) {
        if (!fs::is_directory(folder)) return;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back({target, readText(entry.path())});
    };
    add(Target::Scenario, source / "content/demo");
    add(Target::Scenario, source / "tests/fixtures/quest/scenarios");
    add(Target::Scenario, source / "tests/fixtures/app/scenarios");
    out.push_back({Target::Settings, readText(source / "content/settings.json")});
    out.push_back({Target::Settings, Json(talon::Settings::defaults()).dump()});
    add(Target::Scene, source / "tests/fixtures/quest/content/scenes");
    add(Target::Scene, source / "tests/fixtures/quest/content/templates");
    for (const char* model : {"GoldenFeather", "Egg", "Dragonfly"})
        out.push_back({Target::Model, readText(source / "content/models" / (std::string(model) + ".glb"))});
    return out;
}

// The fast reader may accept only text the JSON library reads, and must read it to the same value.
bool fastReaderAgrees(std::string text) {
    const auto fast = talon::parseValidJson(text, talon::kMaxJsonDepth);
    // A refusal by the fast reader counts as agreement; only text it accepts has to be confirmed
    // by the slower path.
    if (!fast) return true;
    try {
        talon::checkJsonDepth(text, "fuzz");
        const Json slow = Json::parse(text);
        // Equal values are not enough: 1 and 1.0 compare equal but print differently, so the dumps
        // catch a number read as the wrong type.
        return *fast == slow && fast->dump() == slow.dump();
    } catch (const std::exception&) {
        return false;
    }
}

// Makes broken inputs out of sound ones. The draws come from one generator in call order, so
// adding or removing a pick() changes the later inputs that a given seed leads to.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string mutate(std::string text) {
        // One to four rounds, each working on the result of the one before.
        const int rounds = 1 + pick(4);
        for (int r = 0; r < rounds; ++r) {
            // An erase in an earlier round, or an empty seed, can leave no text, and the position
            // drawn next needs at least one character.
            if (text.empty()) text = "{}";
            const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(text.size())));
            // Draws 0 to 6. Cases 0 to 4 work on raw bytes; 5 and 6 both reach the default, so two
            // rounds in seven replace a whole value.
            switch (pick(7)) {
                case 0: text[at] = static_cast<char>(pick(256)); break;
                case 1: text.insert(at, token()); break;
                case 2: {
                    // The + 1 lets the copy reach the end of the text: with 10 characters and at =
                    // 3 the length is 0 to 7.
                    const std::size_t length = static_cast<std::size_t>(pick(static_cast<int>(text.size() - at) + 1));
                    text.insert(at, text.substr(at, length));
                    break;
                }
                case 3: text.erase(at, static_cast<std::size_t>(pick(16))); break;
                case 4: {  // nesting, from a little to far past any limit
                    // A power of two from 1 to 131072, as the shift is 0 to 17.
                    const std::size_t depth = static_cast<std::size_t>(1) << pick(18);
                    const char open = pick(2) ? '[' : '{';
                    // Both forms are complete values by themselves: depth 2 gives [[]] or
                    // {"a":{"a":1}}.
                    text.insert(at, open == '[' ? std::string(depth, '[') + std::string(depth, ']') : nestedObjects(depth));
                    break;
                }
                // Needs text that still parses. A binary model does not, so such a round leaves it
                // as it was.
                default: text = replaceAValue(text); break;
            }
        }
        return text;
    }

private:
    // Returns 0 to n - 1. The distribution includes both ends, hence n - 1, and an n of zero or
    // less gives 0 without drawing.
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string token() {
        static const char* tokens[] = {"[",
                                       "]",
                                       "{",
                                       "}",
                                       ",",
                                       ":",
                                       "\"",
                                       "\\",
                                       "-",
                                       "1e308",
                                       "-1e308",
                                       "4294967297",
                                       "18446744073709551616",
                                       "-2147483649",
                                       "0",
                                       "-1",
                                       "null",
                                       "true",
                                       "\"../../../etc/passwd\"",
                                       "\"\\u0000\"",
                                       "NaN",
                                       "1.5"};
        return tokens[pick(static_cast<int>(std::size(tokens)))];
    }

    static std::string nestedObjects(std::size_t depth) {
        std::string out;
        for (std::size_t i = 0; i < depth; ++i) out += "{\"a\":";
        out += "1";
        out += std::string(depth, '}');
        return out;
    }

    // Values that are valid JSON but unlikely in content: wrong types, empty containers, huge
    // strings and numbers at or past the range of common integer types.
    Json strangeValue() {
        switch (pick(9)) {
            // Up to 2097152 characters, as the largest shift is 21.
            case 0: return Json(std::string(static_cast<std::size_t>(1) << pick(22), 'x'));
            // One more than 2 to the power 32, so a loader that cuts it to 32 bits would see a
            // harmless-looking 1.
            case 1: return Json(4294967297LL);
            case 2: return Json(-1);
            case 3: return Json(1e308);
            case 4: return Json(18446744073709551615ULL);
            case 5: return Json::array();
            case 6: return Json::object();
            case 7: return Json(nullptr);
            default: {
                Json deep = 1;
                // Wraps the number 1 in 1 to 63 arrays; n = 2 gives [[1]].
                for (int i = 0, n = 1 + pick(63); i < n; ++i) deep = Json::array({deep});
                return deep;
            }
        }
    }

    // Parses the text (when it parses within the depth limit) and swaps one value for a strange one.
    std::string replaceAValue(const std::string& text) {
        Json doc;
        try {
            talon::checkJsonDepth(text, "fuzz");
            doc = Json::parse(text);
        } catch (const std::exception&) {
            return text;
        }
        std::vector<Json*> nodes;
        std::vector<Json*> stack{&doc};
        // Walks with its own stack instead of recursion and stops at 10000 nodes. The root comes
        // first, so there is a node to pick, and the whole document may be the one replaced. Later
        // children are visited before earlier ones. The pointers stay valid because the document
        // is not changed until the swap.
        while (!stack.empty() && nodes.size() < 10000) {
            Json* node = stack.back();
            stack.pop_back();
            nodes.push_back(node);
            if (node->is_structured())
                for (auto& child : *node) stack.push_back(&child);
        }
        *nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))] = strangeValue();
        return doc.dump();
    }

    std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    // Arguments are taken in pairs. An unknown flag is skipped with its value, and a last flag
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (flag == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    const fs::path source = TALON_SOURCE_DIR;
    talon::Log::setConsole(false);
    talon::registerGameLibraries();

    std::string pattern = (fs::temp_directory_path() / "talon-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so pattern holds the folder's
    // path afterwards.
    if (!::mkdtemp(pattern.data())) return 2;
    const fs::path work = pattern;
    // Exit status: 0 when the time ran out without a disagreement, 1 when the JSON readers
    // disagreed, 2 when setup failed.
    int status = 0;
    try {
        talon::RuntimeOptions options;
        options.contentDir = source / "tests/fixtures/quest/content";
        options.dataDir = work / "data";
        // Built once and shared by the scene inputs. It lives inside the try block, so it is
        // destroyed before the folder holding its data is removed.
        talon::Runtime runtime(options);
        const auto inputs = seeds(source);
        Mutator mutator(seed);
        std::mt19937 choose(seed ^ 0x5eed);
        const fs::path file = work / "input.json";
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long runs = 0, refused = 0, other = 0, disagreements = 0;
        std::string firstOther, firstDisagreement;
        // The clock is read between inputs, so an input that has begun runs to its end.
        while (std::chrono::steady_clock::now() < until) {
            const Seed& s = inputs[std::uniform_int_distribution<std::size_t>(0, inputs.size() - 1)(choose)];
            const std::string text = mutator.mutate(s.text);
            // The temporary stream closes at the end of the statement, so the loaders find the
            // complete input. Since it is written before loading, a crash leaves the input that
            // caused it in the work folder.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
            ++runs;
            // Counts each disagreement but keeps only the start of the first one for the report.
            if (s.target != Target::Model && !fastReaderAgrees(text) && disagreements++ == 0) firstDisagreement = text.substr(0, 200);
            try {
                if (s.target == Target::Model) {
                    talon::ModelFile::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
                    continue;
                }
                const Json doc =
                    s.target == Target::Scenario ? talon::readScenarioFile(file.string()) : talon::readJsonFile(file, "input.json");
                if (s.target == Target::Scenario) talon::Scenario::parse(doc, "input.json");
                // A new Settings for each input keeps one input's values from reaching the next.
                if (s.target == Target::Settings) talon::Settings().apply(doc, "input.json");
                if (s.target == Target::Scene) runtime.content().buildScene(doc, "input.json");
            } catch (const talon::ContentError&) {
                ++refused;
            } catch (const talon::ModelError&) {
                ++refused;
            } catch (const std::exception& e) {
                // Exceptions of other types are counted and the first is printed, but they do not
                // change the exit status.
                if (other++ == 0) firstOther = e.what();
            }
        }
        std::printf("loader fuzz: seed %u, %ld inputs in %.0f s, %ld refused as bad content, %ld other errors%s%s\n", seed, runs, seconds,
                    refused, other, other ? "; first: " : "", firstOther.substr(0, 200).c_str());
        if (disagreements) {
            std::fprintf(stderr, "loader fuzz: the fast JSON reader and the JSON library disagree on %ld inputs; first: %s\n",
                         disagreements, firstDisagreement.c_str());
            status = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loader fuzz: cannot start: %s\n", e.what());
        status = 2;
    }
    std::error_code ignored;
    // The error_code form does not throw on a file system error, so a failed cleanup leaves the
    // status as it is.
    fs::remove_all(work, ignored);
    return status;
}
