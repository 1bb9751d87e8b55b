#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The check of the content folder the game runs on, made before anything
// else starts: broken content must stop the game with a clear message instead
// of playing battles that cannot be played.

// One problem, as precisely as it can be placed.
struct ContentFinding {
    std::string file;    // "enemies.json", "de.json", or a folder ("data/records")
    std::string record;  // the record's object name ("#3" when it has none); may be empty
    std::string field;   // a field path ("skillEntries[0].skillData"); may be empty
    std::string message;

    bool operator==(const ContentFinding&) const = default;
};

// One line: `enemies.json: record "enemy_slime": field "health": expected ...`.
std::string FormatFinding(const ContentFinding& finding);

struct ContentSources {
    // Holds data/records/*.json and data/i18n/*.json.
    std::filesystem::path root;
    // The sprite folder: a picture named "x" is the file x.png in it.
    std::filesystem::path pictures;
    // The sound clips: a clip named "x" is the file x.wav in it. Empty: the
    // sounds/ folder beside `pictures`, as the assets folder holds them.
    std::filesystem::path sounds = {};
};

// Reads the content and reports, in a stable order: files that do not parse
// (nested too deep among them) or break the record file shape; fields missing,
// of the wrong type, outside the bounds of core/record_rules.h or out of
// order (a minimum above its maximum); dice slots no face fills; keys used
// twice within a kind (and object names used twice); deck entries, enemy
// skills, text terms (in every language), sounds and pictures that name
// nothing; a record kind with no record, a skill kind without a record, squads
// that are not three groups of three members each, and levels that some battle
// of some map draws from without an enemy; a sound table that does not read or
// names a missing clip; a missing default language; a picture the screens draw
// by name that is not there. Empty when the content is sound. Reads files
// only; logs nothing.
std::vector<ContentFinding> CheckContent(const ContentSources& sources);
