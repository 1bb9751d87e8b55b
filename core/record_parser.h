#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/card_data.h"
#include "core/enemy_profile.h"
#include "core/enhancer_data.h"
#include "core/game_event_so.h"
#include "core/skill_data.h"
#include "core/squad_profile.h"
#include "engine/asset_catalogue.h"

// Typed records from the catalogue's raw ones, in delivery order.
//
// Field names in the JSON are the record fields' names. Enumerations are given
// by name ("Attack") or number (0). Sprites, animators and sounds are asset names.
// Bad input never drops a record: a field of the wrong type or with an unknown
// enumeration value logs
//   Record "<name>" in <file>: field "<field>": <problem>
// and keeps its default. Missing fields take their defaults silently, except the
// key fields (cardId, skillName, enhancer desc, squadId, eventTitle, enemyId),
// whose absence logs `field "<key>": missing`; such a record stays, with an
// empty key. Unknown fields are ignored. List elements that cannot be read are
// left out with an error naming "<field>[<index>]".
//
// With a `report` the problems go there instead of the log (the content check
// collects them); `field` is the path, e.g. "choices[0].outcome.coins".
using RecordProblemSink = std::function<void(const std::string& file, const std::string& record,
                                             const std::string& field, const std::string& problem)>;

std::vector<CardDataPtr> ParseCardRecords(const std::vector<engine::AssetRecord>& records,
                                          const RecordProblemSink& report = {});
std::vector<SkillDataPtr> ParseSkillRecords(const std::vector<engine::AssetRecord>& records,
                                            const RecordProblemSink& report = {});
std::vector<EnhancerDataPtr> ParseEnhancerRecords(const std::vector<engine::AssetRecord>& records,
                                                  const RecordProblemSink& report = {});
std::vector<SquadProfilePtr> ParseSquadRecords(const std::vector<engine::AssetRecord>& records,
                                               const RecordProblemSink& report = {});
std::vector<GameEventSOPtr> ParseEventRecords(const std::vector<engine::AssetRecord>& records,
                                              const RecordProblemSink& report = {});
// `skillEntries[i].skillData` names a skill record by its object name; the first
// one in `skills` with that name is used. An unknown or missing name logs an
// error and leaves that entry out.
std::vector<EnemyProfilePtr> ParseEnemyRecords(const std::vector<engine::AssetRecord>& records,
                                               const std::vector<SkillDataPtr>& skills,
                                               const RecordProblemSink& report = {});
