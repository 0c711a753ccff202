/*
 * Turns the names of the sound project's objects into numeric ids while the program compiles, so a
 * caller hands the engine a ready number. Each table pairs its constants with a NAMES array of the
 * same words; the two are kept equal by hand, as nothing here compares them. States and switches
 * are nested twice, first the group and then its values, because the engine calls take both ids.
 * The sound behaviours pass an event id to PostEvent, a group and a value to SetState or
 * SetSwitch, and a game parameter to SetRTPCValue.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/audio/sound_id.h"

namespace tarnwell::sound {

// The ids of the sound project's objects, by name. Each id is the sound engine's hash of the
// name, so an entry and the same name posted as text address the same object.
// NAMES lists each table's entries in order.
struct SoundIds {
  // Ids for PostEvent. The quoted text, not the identifier, decides the id: renaming only the
  // constant leaves the id alone, while changing only the text still compiles and gives the hash
  // of another name. A new event needs its constant, the same word at the same place in NAMES, and
  // a larger array size.
  struct EVENTS {
    // An event id, not the state AMBIENCE_LOCATION_CITY. Both are plain std::uint32_t values, so
    // the compiler accepts one where the other is meant; this one goes to PostEvent, the other to
    // SetState together with its group.
    static constexpr std::uint32_t AMBIENCE_CITY = engine::audio::GetIdFromString("AMBIENCE_CITY");
    static constexpr std::uint32_t AMBIENCE_OCEAN =
        engine::audio::GetIdFromString("AMBIENCE_OCEAN");
    // Starting and stopping are separate events, and nothing in the table ties the two. The police
    // siren has a pair of its own, so code that changes from one siren to the other has to change
    // both constants together.
    static constexpr std::uint32_t CAR_AMBULANCE_SIREN_START =
        engine::audio::GetIdFromString("CAR_AMBULANCE_SIREN_START");
    static constexpr std::uint32_t CAR_AMBULANCE_SIREN_STOP =
        engine::audio::GetIdFromString("CAR_AMBULANCE_SIREN_STOP");
    // The id says nothing of how hard the crash was or what was hit. Those names are in
    // SW_COLLISION_FORCE, SW_COLLISION_SURFACE and RTPC_COLLISION_FORCE, which are ids for other
    // calls.
    static constexpr std::uint32_t CAR_COLLISION = engine::audio::GetIdFromString("CAR_COLLISION");
    // A complete name of its own, not a prefix for the two entries below: each id is hashed from
    // its whole text, so the three numbers cannot be matched by their common beginning.
    static constexpr std::uint32_t CAR_ENGINE = engine::audio::GetIdFromString("CAR_ENGINE");
    static constexpr std::uint32_t CAR_ENGINE_START =
        engine::audio::GetIdFromString("CAR_ENGINE_START");
    static constexpr std::uint32_t CAR_ENGINE_STOP =
        engine::audio::GetIdFromString("CAR_ENGINE_STOP");
    // Its counterpart CAR_UNMUTE stands five entries further down, because the table is ordered by
    // name and not by pairs.
    static constexpr std::uint32_t CAR_MUTE = engine::audio::GetIdFromString("CAR_MUTE");
    static constexpr std::uint32_t CAR_POLICE_SIREN_START =
        engine::audio::GetIdFromString("CAR_POLICE_SIREN_START");
    static constexpr std::uint32_t CAR_POLICE_SIREN_STOP =
        engine::audio::GetIdFromString("CAR_POLICE_SIREN_STOP");
    static constexpr std::uint32_t CAR_UNMUTE = engine::audio::GetIdFromString("CAR_UNMUTE");
    static constexpr std::uint32_t CTS_CHAR_TALK_DED =
        engine::audio::GetIdFromString("CTS_CHAR_TALK_DED");
    static constexpr std::uint32_t CTS_CHAR_TALK_PLAYER =
        engine::audio::GetIdFromString("CTS_CHAR_TALK_PLAYER");
    // Posted by SoundOnDestruction, which stores the playing id that PostEvent returns and stops
    // the playback by it. That is why the behaviour needs no stop event, and the table has none
    // for this sound.
    static constexpr std::uint32_t DESTRUCT = engine::audio::GetIdFromString("DESTRUCT");
    static constexpr std::uint32_t EFFECT_DUST_EXPLOSION =
        engine::audio::GetIdFromString("EFFECT_DUST_EXPLOSION");
    static constexpr std::uint32_t EFFECT_EXPLOSION_CAR =
        engine::audio::GetIdFromString("EFFECT_EXPLOSION_CAR");
    // Fire, smoke and water come as a START and a STOP event each, while the explosions, the glass
    // and the lock fence have one id each. A change to one half of a pair usually concerns the
    // other half too.
    static constexpr std::uint32_t EFFECT_FIRE_START =
        engine::audio::GetIdFromString("EFFECT_FIRE_START");
    static constexpr std::uint32_t EFFECT_FIRE_STOP =
        engine::audio::GetIdFromString("EFFECT_FIRE_STOP");
    static constexpr std::uint32_t EFFECT_GLASS_BREAK =
        engine::audio::GetIdFromString("EFFECT_GLASS_BREAK");
    static constexpr std::uint32_t EFFECT_LOCKFENCE_DISAPPEAR =
        engine::audio::GetIdFromString("EFFECT_LOCKFENCE_DISAPPEAR");
    static constexpr std::uint32_t EFFECT_SMOKE_START =
        engine::audio::GetIdFromString("EFFECT_SMOKE_START");
    static constexpr std::uint32_t EFFECT_SMOKE_STOP =
        engine::audio::GetIdFromString("EFFECT_SMOKE_STOP");
    static constexpr std::uint32_t EFFECT_WATER_START =
        engine::audio::GetIdFromString("EFFECT_WATER_START");
    static constexpr std::uint32_t EFFECT_WATER_STOP =
        engine::audio::GetIdFromString("EFFECT_WATER_STOP");
    // The doubled E is part of the hashed text, so the id belongs to exactly this spelling.
    // Constant, text and NAMES entry agree on it; respelling the text would give the id of a
    // different name.
    static constexpr std::uint32_t EFFEECT_WANTED_STOP =
        engine::audio::GetIdFromString("EFFEECT_WANTED_STOP");
    // An ordinary hashed id that PostIfUsable compares with the event's own. With skipEmpty true
    // the post is dropped; with skipEmpty false it goes to the engine like any other valid event,
    // as it does from SoundOnClick and WindowSound.
    static constexpr std::uint32_t EVENT_EMPTY = engine::audio::GetIdFromString("EVENT_EMPTY");
    static constexpr std::uint32_t GUN_CHAINSAW_IDLE =
        engine::audio::GetIdFromString("GUN_CHAINSAW_IDLE");
    // There are two equip events against nine values in SW_GUN_TYPE, so an equip event cannot be
    // found by joining a gun's name to GUN_EQUIP_. The text GUN_EQUIP_UZI, for example, would hash
    // without complaint but is no entry here.
    static constexpr std::uint32_t GUN_EQUIP_BAT = engine::audio::GetIdFromString("GUN_EQUIP_BAT");
    static constexpr std::uint32_t GUN_EQUIP_DEFAULT =
        engine::audio::GetIdFromString("GUN_EQUIP_DEFAULT");
    static constexpr std::uint32_t GUN_SHOT = engine::audio::GetIdFromString("GUN_SHOT");
    // SoundController::SetAudioPaused posts this one for false and MASTER_VOLUME_SILENCE for true.
    // Swapping the two still compiles, and an unpause would then post the silencing event.
    static constexpr std::uint32_t MASTER_VOLUME_RESET =
        engine::audio::GetIdFromString("MASTER_VOLUME_RESET");
    static constexpr std::uint32_t MASTER_VOLUME_SILENCE =
        engine::audio::GetIdFromString("MASTER_VOLUME_SILENCE");
    // NPCSounds posts this same id for each type of person. The type is not in the event: it was
    // set before, as the SW_NPC_TYPE switch on the same object.
    static constexpr std::uint32_t NPC_DAMAGE = engine::audio::GetIdFromString("NPC_DAMAGE");
    static constexpr std::uint32_t NPC_DEATH = engine::audio::GetIdFromString("NPC_DEATH");
    static constexpr std::uint32_t NPC_TALKING = engine::audio::GetIdFromString("NPC_TALKING");
    static constexpr std::uint32_t PLAYER_CAR_HIT =
        engine::audio::GetIdFromString("PLAYER_CAR_HIT");
    static constexpr std::uint32_t PLAYER_FOOTSTEP =
        engine::audio::GetIdFromString("PLAYER_FOOTSTEP");
    static constexpr std::uint32_t PLAYER_PUNCH = engine::audio::GetIdFromString("PLAYER_PUNCH");
    static constexpr std::uint32_t ROCKET_LAUNCH = engine::audio::GetIdFromString("ROCKET_LAUNCH");
    // SoundController::MuteSounds posts this one when unmuting and SFX_VOLUME_SILENCE when muting.
    // Music has no constants in this table: its two events are posted by text, as "mute_music" and
    // "unmute_music".
    static constexpr std::uint32_t SFX_VOLUME_RESET =
        engine::audio::GetIdFromString("SFX_VOLUME_RESET");
    static constexpr std::uint32_t SFX_VOLUME_SILENCE =
        engine::audio::GetIdFromString("SFX_VOLUME_SILENCE");
    static constexpr std::uint32_t UI_BAR_CRACK = engine::audio::GetIdFromString("UI_BAR_CRACK");
    static constexpr std::uint32_t UI_BAR_CRACK_COMPLETE =
        engine::audio::GetIdFromString("UI_BAR_CRACK_COMPLETE");
    static constexpr std::uint32_t UI_BUTTON_CLICK =
        engine::audio::GetIdFromString("UI_BUTTON_CLICK");
    static constexpr std::uint32_t UI_CHECKPOINT = engine::audio::GetIdFromString("UI_CHECKPOINT");
    static constexpr std::uint32_t UI_CHECKPOINT_IN =
        engine::audio::GetIdFromString("UI_CHECKPOINT_IN");
    static constexpr std::uint32_t UI_COUNTER_COLLECT =
        engine::audio::GetIdFromString("UI_COUNTER_COLLECT");
    // This and the START and STOP entries below are three separate events. Replacing the pair by
    // this one, or the reverse, changes what is posted even though the names differ only at the
    // end.
    static constexpr std::uint32_t UI_CURRENCY_FLY =
        engine::audio::GetIdFromString("UI_CURRENCY_FLY");
    static constexpr std::uint32_t UI_CURRENCY_FLY_START =
        engine::audio::GetIdFromString("UI_CURRENCY_FLY_START");
    static constexpr std::uint32_t UI_CURRENCY_FLY_STOP =
        engine::audio::GetIdFromString("UI_CURRENCY_FLY_STOP");
    static constexpr std::uint32_t UI_CURRENCY_NONE =
        engine::audio::GetIdFromString("UI_CURRENCY_NONE");
    static constexpr std::uint32_t UI_CURRENCY_UP =
        engine::audio::GetIdFromString("UI_CURRENCY_UP");
    static constexpr std::uint32_t UI_DONE = engine::audio::GetIdFromString("UI_DONE");
    static constexpr std::uint32_t UI_INFO = engine::audio::GetIdFromString("UI_INFO");
    static constexpr std::uint32_t UI_LEVELUP = engine::audio::GetIdFromString("UI_LEVELUP");
    static constexpr std::uint32_t UI_LEVELUP_CHAR =
        engine::audio::GetIdFromString("UI_LEVELUP_CHAR");
    static constexpr std::uint32_t UI_MISSION_FAILED =
        engine::audio::GetIdFromString("UI_MISSION_FAILED");
    static constexpr std::uint32_t UI_MONEY_FLOW = engine::audio::GetIdFromString("UI_MONEY_FLOW");
    static constexpr std::uint32_t UI_MOVE_HINT_SWOOSH =
        engine::audio::GetIdFromString("UI_MOVE_HINT_SWOOSH");
    static constexpr std::uint32_t UI_PHONE_MESSAGE =
        engine::audio::GetIdFromString("UI_PHONE_MESSAGE");
    // The ring is a loop with its own start and stop ids, as is UI_TYPE_LOOP further down. UI_TYPE
    // without the suffix is a third typing event, so the loop's stop id has to be picked by its
    // full name.
    static constexpr std::uint32_t UI_PHONE_RING_LOOP_START =
        engine::audio::GetIdFromString("UI_PHONE_RING_LOOP_START");
    static constexpr std::uint32_t UI_PHONE_RING_LOOP_STOP =
        engine::audio::GetIdFromString("UI_PHONE_RING_LOOP_STOP");
    static constexpr std::uint32_t UI_PICK_MONEY = engine::audio::GetIdFromString("UI_PICK_MONEY");
    static constexpr std::uint32_t UI_QUEST_ADD = engine::audio::GetIdFromString("UI_QUEST_ADD");
    // UI_QUEST_COMPLETE, UI_QUEST_DONE and UI_DONE are three different ids in spite of their close
    // wording, and the compiler cannot tell a caller that the wrong one was picked.
    static constexpr std::uint32_t UI_QUEST_COMPLETE =
        engine::audio::GetIdFromString("UI_QUEST_COMPLETE");
    static constexpr std::uint32_t UI_QUEST_DONE = engine::audio::GetIdFromString("UI_QUEST_DONE");
    // The underscore is ordered before letters here, so UI_QUEST_DONE comes ahead of this entry.
    // Character codes give the reverse, as 'I' is 73 and '_' is 95. A binary search over NAMES
    // with the default std::string_view comparison therefore does not work; search it from the
    // front.
    static constexpr std::uint32_t UI_QUESTITEM_CLOSE =
        engine::audio::GetIdFromString("UI_QUESTITEM_CLOSE");
    static constexpr std::uint32_t UI_QUESTITEM_OPEN =
        engine::audio::GetIdFromString("UI_QUESTITEM_OPEN");
    static constexpr std::uint32_t UI_SALUTE = engine::audio::GetIdFromString("UI_SALUTE");
    static constexpr std::uint32_t UI_SPAWN_MONEY =
        engine::audio::GetIdFromString("UI_SPAWN_MONEY");
    static constexpr std::uint32_t UI_TIMER_TICK = engine::audio::GetIdFromString("UI_TIMER_TICK");
    static constexpr std::uint32_t UI_TYPE = engine::audio::GetIdFromString("UI_TYPE");
    static constexpr std::uint32_t UI_TYPE_LOOP_START =
        engine::audio::GetIdFromString("UI_TYPE_LOOP_START");
    static constexpr std::uint32_t UI_TYPE_LOOP_STOP =
        engine::audio::GetIdFromString("UI_TYPE_LOOP_STOP");
    static constexpr std::uint32_t UI_WANTEDSTAR = engine::audio::GetIdFromString("UI_WANTEDSTAR");
    // An event, to be posted on an object. The view with the same word is the state
    // GAME_VIEW_WASTED in ST_GAME_VIEW, which needs a SetState call with that group.
    static constexpr std::uint32_t UI_WASTED = engine::audio::GetIdFromString("UI_WASTED");
    static constexpr std::uint32_t UI_XP_FILL = engine::audio::GetIdFromString("UI_XP_FILL");
    // The 78 texts follow the order of the constants: NAMES[0] is AMBIENCE_CITY and NAMES[77] is
    // UI_XP_FILL. The size is written by hand. One text too many is a compile error, but one too
    // few compiles and leaves an empty view at the end, so removing an entry means lowering the
    // number as well. Hashing each text and comparing is a way back from an id to its name.
    static constexpr std::array<std::string_view, 78> NAMES = {"AMBIENCE_CITY",
                                                               "AMBIENCE_OCEAN",
                                                               "CAR_AMBULANCE_SIREN_START",
                                                               "CAR_AMBULANCE_SIREN_STOP",
                                                               "CAR_COLLISION",
                                                               "CAR_ENGINE",
                                                               "CAR_ENGINE_START",
                                                               "CAR_ENGINE_STOP",
                                                               "CAR_MUTE",
                                                               "CAR_POLICE_SIREN_START",
                                                               "CAR_POLICE_SIREN_STOP",
                                                               "CAR_UNMUTE",
                                                               "CTS_CHAR_TALK_DED",
                                                               "CTS_CHAR_TALK_PLAYER",
                                                               "DESTRUCT",
                                                               "EFFECT_DUST_EXPLOSION",
                                                               "EFFECT_EXPLOSION_CAR",
                                                               "EFFECT_FIRE_START",
                                                               "EFFECT_FIRE_STOP",
                                                               "EFFECT_GLASS_BREAK",
                                                               "EFFECT_LOCKFENCE_DISAPPEAR",
                                                               "EFFECT_SMOKE_START",
                                                               "EFFECT_SMOKE_STOP",
                                                               "EFFECT_WATER_START",
                                                               "EFFECT_WATER_STOP",
                                                               "EFFEECT_WANTED_STOP",
                                                               "EVENT_EMPTY",
                                                               "GUN_CHAINSAW_IDLE",
                                                               "GUN_EQUIP_BAT",
                                                               "GUN_EQUIP_DEFAULT",
                                                               "GUN_SHOT",
                                                               "MASTER_VOLUME_RESET",
                                                               "MASTER_VOLUME_SILENCE",
                                                               "NPC_DAMAGE",
                                                               "NPC_DEATH",
                                                               "NPC_TALKING",
                                                               "PLAYER_CAR_HIT",
                                                               "PLAYER_FOOTSTEP",
                                                               "PLAYER_PUNCH",
                                                               "ROCKET_LAUNCH",
                                                               "SFX_VOLUME_RESET",
                                                               "SFX_VOLUME_SILENCE",
                                                               "UI_BAR_CRACK",
                                                               "UI_BAR_CRACK_COMPLETE",
                                                               "UI_BUTTON_CLICK",
                                                               "UI_CHECKPOINT",
                                                               "UI_CHECKPOINT_IN",
                                                               "UI_COUNTER_COLLECT",
                                                               "UI_CURRENCY_FLY",
                                                               "UI_CURRENCY_FLY_START",
                                                               "UI_CURRENCY_FLY_STOP",
                                                               "UI_CURRENCY_NONE",
                                                               "UI_CURRENCY_UP",
                                                               "UI_DONE",
                                                               "UI_INFO",
                                                               "UI_LEVELUP",
                                                               "UI_LEVELUP_CHAR",
                                                               "UI_MISSION_FAILED",
                                                               "UI_MONEY_FLOW",
                                                               "UI_MOVE_HINT_SWOOSH",
                                                               "UI_PHONE_MESSAGE",
                                                               "UI_PHONE_RING_LOOP_START",
                                                               "UI_PHONE_RING_LOOP_STOP",
                                                               "UI_PICK_MONEY",
                                                               "UI_QUEST_ADD",
                                                               "UI_QUEST_COMPLETE",
                                                               "UI_QUEST_DONE",
                                                               "UI_QUESTITEM_CLOSE",
                                                               "UI_QUESTITEM_OPEN",
                                                               "UI_SALUTE",
                                                               "UI_SPAWN_MONEY",
                                                               "UI_TIMER_TICK",
                                                               "UI_TYPE",
                                                               "UI_TYPE_LOOP_START",
                                                               "UI_TYPE_LOOP_STOP",
                                                               "UI_WANTEDSTAR",
                                                               "UI_WASTED",
                                                               "UI_XP_FILL"};
  };
  // A state is addressed by two ids, the group's and the value's, so each group holds GROUP beside
  // a STATE struct. The nesting also keeps equal value names apart, as NONE occurs in all four
  // groups. SetState is called without a game object, unlike SetSwitch, so the setting does not
  // belong to the caller's object.
  struct STATES {
    struct ST_AMBIENCE_LOCATION {
      // The group's text begins with ST_ but its values' texts do not, so a value's name cannot be
      // built by adding to the group's name. Use the constants instead.
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("ST_AMBIENCE_LOCATION");
      struct STATE {
        // SoundOnCutscene sets this value whenever it is disabled, whatever the location was
        // before.
        static constexpr std::uint32_t AMBIENCE_LOCATION_CITY =
            engine::audio::GetIdFromString("AMBIENCE_LOCATION_CITY");
        static constexpr std::uint32_t AMBIENCE_LOCATION_HOUSE =
            engine::audio::GetIdFromString("AMBIENCE_LOCATION_HOUSE");
        static constexpr std::uint32_t AMBIENCE_LOCATION_OCEAN =
            engine::audio::GetIdFromString("AMBIENCE_LOCATION_OCEAN");
        // The same text gives the same id everywhere: this constant equals
        // ST_GAME_VIEW::STATE::NONE as a number. The value alone does not tell which group is
        // meant; only the GROUP passed with it does.
        static constexpr std::uint32_t NONE = engine::audio::GetIdFromString("NONE");
        // Lists the values only; the group's own name is in STATES::NAMES.
        static constexpr std::array<std::string_view, 4> NAMES = {
            "AMBIENCE_LOCATION_CITY", "AMBIENCE_LOCATION_HOUSE", "AMBIENCE_LOCATION_OCEAN", "NONE"};
      };
    };
    struct ST_GAME_TUTORIAL {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("ST_GAME_TUTORIAL");
      struct STATE {
        // The two tutorial values do not share a beginning: this one starts with GAME_STAGE_ and
        // its opposite with ST_GAME_. Each is hashed as it stands, so making the texts alike would
        // change an id.
        static constexpr std::uint32_t GAME_STAGE_TUTORIAL_ON =
            engine::audio::GetIdFromString("GAME_STAGE_TUTORIAL_ON");
        static constexpr std::uint32_t NONE = engine::audio::GetIdFromString("NONE");
        static constexpr std::uint32_t ST_GAME_TUTORIAL_OFF =
            engine::audio::GetIdFromString("ST_GAME_TUTORIAL_OFF");
        static constexpr std::array<std::string_view, 3> NAMES = {"GAME_STAGE_TUTORIAL_ON", "NONE",
                                                                  "ST_GAME_TUTORIAL_OFF"};
      };
    };
    // SoundOnCutscene sets GAME_VIEW_CUTSCENE when enabled and GAME_VIEW_MAIN when disabled. It
    // does not read the group first, so a view that other code set during the cutscene is replaced
    // when it ends.
    struct ST_GAME_VIEW {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("ST_GAME_VIEW");
      struct STATE {
        static constexpr std::uint32_t GAME_VIEW_CUTSCENE =
            engine::audio::GetIdFromString("GAME_VIEW_CUTSCENE");
        static constexpr std::uint32_t GAME_VIEW_MAIN =
            engine::audio::GetIdFromString("GAME_VIEW_MAIN");
        static constexpr std::uint32_t GAME_VIEW_WASTED =
            engine::audio::GetIdFromString("GAME_VIEW_WASTED");
        static constexpr std::uint32_t GAME_VIEW_WINDOW =
            engine::audio::GetIdFromString("GAME_VIEW_WINDOW");
        static constexpr std::uint32_t NONE = engine::audio::GetIdFromString("NONE");
        static constexpr std::array<std::string_view, 5> NAMES = {
            "GAME_VIEW_CUTSCENE", "GAME_VIEW_MAIN", "GAME_VIEW_WASTED", "GAME_VIEW_WINDOW", "NONE"};
      };
    };
    // Separate from the ambience location, so describing a house takes two calls:
    // PLAYER_LOCATION_HOUSE with this group and AMBIENCE_LOCATION_HOUSE with the other. The two
    // lists do not run parallel: a car occurs only here and the ocean only there.
    struct ST_PLAYER_LOCATION {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("ST_PLAYER_LOCATION");
      struct STATE {
        static constexpr std::uint32_t NONE = engine::audio::GetIdFromString("NONE");
        static constexpr std::uint32_t PLAYER_LOCATION_CAR =
            engine::audio::GetIdFromString("PLAYER_LOCATION_CAR");
        static constexpr std::uint32_t PLAYER_LOCATION_HOUSE =
            engine::audio::GetIdFromString("PLAYER_LOCATION_HOUSE");
        static constexpr std::uint32_t PLAYER_LOCATION_OUTSIDE =
            engine::audio::GetIdFromString("PLAYER_LOCATION_OUTSIDE");
        // NONE is at index 0 here but at index 3 in ST_AMBIENCE_LOCATION, because the order is by
        // name. Look a value up by its text and not by a fixed position.
        static constexpr std::array<std::string_view, 4> NAMES = {
            "NONE", "PLAYER_LOCATION_CAR", "PLAYER_LOCATION_HOUSE", "PLAYER_LOCATION_OUTSIDE"};
      };
    };
    // Holds the groups' names, in the order of the structs above, and none of their values. The
    // matching id lies one level down: NAMES[2] is "ST_GAME_VIEW", whose hash is
    // ST_GAME_VIEW::GROUP.
    static constexpr std::array<std::string_view, 4> NAMES = {
        "ST_AMBIENCE_LOCATION", "ST_GAME_TUTORIAL", "ST_GAME_VIEW", "ST_PLAYER_LOCATION"};
  };
  // Laid out like STATES, with SWITCH in the place of STATE. SetSwitch takes a game object besides
  // the two ids, so the value is given for that object, and each object that needs one has to set
  // its own.
  struct SWITCHES {
    struct SW_CAR_TYPE {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_CAR_TYPE");
      struct SWITCH {
        static constexpr std::uint32_t CAR_TYPE_BAD =
            engine::audio::GetIdFromString("CAR_TYPE_BAD");
        static constexpr std::uint32_t CAR_TYPE_BOAT =
            engine::audio::GetIdFromString("CAR_TYPE_BOAT");
        // The text ends in REZ and is hashed that way. A name typed elsewhere with another
        // spelling would not give this id, so use the constant or copy the letters exactly.
        static constexpr std::uint32_t CAR_TYPE_BULLDOREZ =
            engine::audio::GetIdFromString("CAR_TYPE_BULLDOREZ");
        static constexpr std::uint32_t CAR_TYPE_ELECTRIC =
            engine::audio::GetIdFromString("CAR_TYPE_ELECTRIC");
        static constexpr std::uint32_t CAR_TYPE_HELI =
            engine::audio::GetIdFromString("CAR_TYPE_HELI");
        static constexpr std::uint32_t CAR_TYPE_NORMAL =
            engine::audio::GetIdFromString("CAR_TYPE_NORMAL");
        static constexpr std::uint32_t CAR_TYPE_SPORT =
            engine::audio::GetIdFromString("CAR_TYPE_SPORT");
        static constexpr std::uint32_t CAR_TYPE_TANK =
            engine::audio::GetIdFromString("CAR_TYPE_TANK");
        static constexpr std::uint32_t CAR_TYPE_TRUCK =
            engine::audio::GetIdFromString("CAR_TYPE_TRUCK");
        static constexpr std::array<std::string_view, 9> NAMES = {
            "CAR_TYPE_BAD",      "CAR_TYPE_BOAT", "CAR_TYPE_BULLDOREZ",
            "CAR_TYPE_ELECTRIC", "CAR_TYPE_HELI", "CAR_TYPE_NORMAL",
            "CAR_TYPE_SPORT",    "CAR_TYPE_TANK", "CAR_TYPE_TRUCK"};
      };
    };
    // Force as one of three named steps. RTPC_COLLISION_FORCE holds the same word as a game
    // parameter, set with a float through another call, so the two ids are not interchangeable.
    struct SW_COLLISION_FORCE {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_COLLISION_FORCE");
      struct SWITCH {
        static constexpr std::uint32_t COLLISION_FORCE_HARD =
            engine::audio::GetIdFromString("COLLISION_FORCE_HARD");
        static constexpr std::uint32_t COLLISION_FORCE_MID =
            engine::audio::GetIdFromString("COLLISION_FORCE_MID");
        static constexpr std::uint32_t COLLISION_FORCE_SOFT =
            engine::audio::GetIdFromString("COLLISION_FORCE_SOFT");
        // Ordered by name, which here runs from the hardest to the softest: index 0 is HARD and
        // index 2 is SOFT. A force that grows with a number must not be used as an index directly.
        static constexpr std::array<std::string_view, 3> NAMES = {
            "COLLISION_FORCE_HARD", "COLLISION_FORCE_MID", "COLLISION_FORCE_SOFT"};
      };
    };
    // Kept apart from the force so that the two can be combined: three forces and four surfaces
    // need seven values, where one joint group would need twelve.
    struct SW_COLLISION_SURFACE {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_COLLISION_SURFACE");
      struct SWITCH {
        static constexpr std::uint32_t COLLISION_SURFACE_NPC =
            engine::audio::GetIdFromString("COLLISION_SURFACE_NPC");
        static constexpr std::uint32_t COLLISION_SURFACE_OBSTACLE =
            engine::audio::GetIdFromString("COLLISION_SURFACE_OBSTACLE");
        static constexpr std::uint32_t COLLISION_SURFACE_ROAD =
            engine::audio::GetIdFromString("COLLISION_SURFACE_ROAD");
        static constexpr std::uint32_t COLLISION_SURFACE_TRAFFIC =
            engine::audio::GetIdFromString("COLLISION_SURFACE_TRAFFIC");
        static constexpr std::array<std::string_view, 4> NAMES = {
            "COLLISION_SURFACE_NPC", "COLLISION_SURFACE_OBSTACLE", "COLLISION_SURFACE_ROAD",
            "COLLISION_SURFACE_TRAFFIC"};
      };
    };
    // One group for all the guns, while the event table has a single GUN_SHOT. Adding a gun here
    // means a constant, a text in NAMES and the size 9 raised to 10.
    struct SW_GUN_TYPE {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_GUN_TYPE");
      struct SWITCH {
        static constexpr std::uint32_t GUN_TYPE_AK47 =
            engine::audio::GetIdFromString("GUN_TYPE_AK47");
        static constexpr std::uint32_t GUN_TYPE_BAT =
            engine::audio::GetIdFromString("GUN_TYPE_BAT");
        static constexpr std::uint32_t GUN_TYPE_CHAINSAW =
            engine::audio::GetIdFromString("GUN_TYPE_CHAINSAW");
        // A value with an id of its own, so setting it is not the same as leaving the switch
        // unset. It is also unrelated to EVENT_EMPTY, which is compared only with event ids.
        static constexpr std::uint32_t GUN_TYPE_EMPTY =
            engine::audio::GetIdFromString("GUN_TYPE_EMPTY");
        static constexpr std::uint32_t GUN_TYPE_MINIGUN =
            engine::audio::GetIdFromString("GUN_TYPE_MINIGUN");
        static constexpr std::uint32_t GUN_TYPE_PISTOL =
            engine::audio::GetIdFromString("GUN_TYPE_PISTOL");
        static constexpr std::uint32_t GUN_TYPE_ROCKET =
            engine::audio::GetIdFromString("GUN_TYPE_ROCKET");
        static constexpr std::uint32_t GUN_TYPE_SHOTGUN =
            engine::audio::GetIdFromString("GUN_TYPE_SHOTGUN");
        static constexpr std::uint32_t GUN_TYPE_UZI =
            engine::audio::GetIdFromString("GUN_TYPE_UZI");
        static constexpr std::array<std::string_view, 9> NAMES = {
            "GUN_TYPE_AK47",   "GUN_TYPE_BAT",     "GUN_TYPE_CHAINSAW",
            "GUN_TYPE_EMPTY",  "GUN_TYPE_MINIGUN", "GUN_TYPE_PISTOL",
            "GUN_TYPE_ROCKET", "GUN_TYPE_SHOTGUN", "GUN_TYPE_UZI"};
      };
    };
    struct SW_NPC_TYPE {
      // NPCSounds::Start passes this group with the id from its npcType reference and does not
      // look at the reference's own group. A reference made for another group would therefore have
      // its value sent under this one.
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_NPC_TYPE");
      struct SWITCH {
        static constexpr std::uint32_t NPC_TYPE_COP =
            engine::audio::GetIdFromString("NPC_TYPE_COP");
        // Both digits belong to the hashed text. A name put together from a counter has to pad it
        // with a zero, as 1 must become "01" to reach this entry.
        static constexpr std::uint32_t NPC_TYPE_MAN01 =
            engine::audio::GetIdFromString("NPC_TYPE_MAN01");
        static constexpr std::uint32_t NPC_TYPE_MAN02 =
            engine::audio::GetIdFromString("NPC_TYPE_MAN02");
        static constexpr std::uint32_t NPC_TYPE_OLDMAN =
            engine::audio::GetIdFromString("NPC_TYPE_OLDMAN");
        static constexpr std::uint32_t NPC_TYPE_WOMAN =
            engine::audio::GetIdFromString("NPC_TYPE_WOMAN");
        static constexpr std::array<std::string_view, 5> NAMES = {
            "NPC_TYPE_COP", "NPC_TYPE_MAN01", "NPC_TYPE_MAN02", "NPC_TYPE_OLDMAN",
            "NPC_TYPE_WOMAN"};
      };
    };
    // Has a single value but the full layout of the larger groups, so the group id, the value and
    // the name list are reached in the same way.
    struct SW_OBJECT_MATERIAL {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_OBJECT_MATERIAL");
      struct SWITCH {
        static constexpr std::uint32_t BRICKS = engine::audio::GetIdFromString("BRICKS");
        static constexpr std::array<std::string_view, 1> NAMES = {"BRICKS"};
      };
    };
    // SoundOnDestruction::Awake sends this group with its size reference's id. The same behaviour
    // also sets RTPC_OBJECT_SIZE, which is a number and not one of these three steps; neither call
    // updates the other.
    struct SW_OBJECT_SIZE {
      static constexpr std::uint32_t GROUP = engine::audio::GetIdFromString("SW_OBJECT_SIZE");
      struct SWITCH {
        // These values, like BRICKS, carry no group prefix. If the same short word were added to
        // another group it would get the same id, and only the group passed with it would tell the
        // two apart.
        static constexpr std::uint32_t BIG = engine::audio::GetIdFromString("BIG");
        static constexpr std::uint32_t MID = engine::audio::GetIdFromString("MID");
        static constexpr std::uint32_t SMALL = engine::audio::GetIdFromString("SMALL");
        static constexpr std::array<std::string_view, 3> NAMES = {"BIG", "MID", "SMALL"};
      };
    };
    // The names of the seven groups, without their values. A new group needs its struct with
    // GROUP, SWITCH and an inner NAMES, and then an entry here with the size raised to 8.
    static constexpr std::array<std::string_view, 7> NAMES = {
        "SW_CAR_TYPE", "SW_COLLISION_FORCE", "SW_COLLISION_SURFACE", "SW_GUN_TYPE",
        "SW_NPC_TYPE", "SW_OBJECT_MATERIAL", "SW_OBJECT_SIZE"};
  };
  // Ids for SetRTPCValue, which takes a float beside the id. A parameter has no named values, so
  // the table is flat and needs no GROUP.
  struct GAME_PARAMETERS {
    static constexpr std::uint32_t RTPC_CAR_LOAD = engine::audio::GetIdFromString("RTPC_CAR_LOAD");
    static constexpr std::uint32_t RTPC_CAR_PLAYER =
        engine::audio::GetIdFromString("RTPC_CAR_PLAYER");
    static constexpr std::uint32_t RTPC_CAR_SPEED =
        engine::audio::GetIdFromString("RTPC_CAR_SPEED");
    static constexpr std::uint32_t RTPC_CAR_STEERING =
        engine::audio::GetIdFromString("RTPC_CAR_STEERING");
    static constexpr std::uint32_t RTPC_COLLISION_FORCE =
        engine::audio::GetIdFromString("RTPC_COLLISION_FORCE");
    // SoundOnDestruction::SetDestructionRTPC passes this id with the address of its own object, so
    // the value is meant for that object. The call takes a pointer there, whereas PostEvent and
    // SetSwitch are given a reference.
    static constexpr std::uint32_t RTPC_OBJECT_SIZE =
        engine::audio::GetIdFromString("RTPC_OBJECT_SIZE");
    // Six texts in the order of the constants, so NAMES[5] is RTPC_OBJECT_SIZE. The columns are
    // only for reading; the index runs along each row.
    static constexpr std::array<std::string_view, 6> NAMES = {
        "RTPC_CAR_LOAD",     "RTPC_CAR_PLAYER",      "RTPC_CAR_SPEED",
        "RTPC_CAR_STEERING", "RTPC_COLLISION_FORCE", "RTPC_OBJECT_SIZE"};
  };
  // Bank ids, which are not to be posted as events. MASTER is the bank's whole name; the bus has
  // the longer text MASTER_AUDIO_BUS and so an id of its own.
  struct BANKS {
    static constexpr std::uint32_t INIT = engine::audio::GetIdFromString("INIT");
    static constexpr std::uint32_t MASTER = engine::audio::GetIdFromString("MASTER");
    static constexpr std::array<std::string_view, 2> NAMES = {"INIT", "MASTER"};
  };
  // Eight of the ten names begin with BUS_; MASTER_AUDIO_BUS and SFX do not. Code that picks buses
  // out by that prefix would miss these two, so go through NAMES instead.
  struct BUSSES {
    static constexpr std::uint32_t BUS_AMBIENCE = engine::audio::GetIdFromString("BUS_AMBIENCE");
    static constexpr std::uint32_t BUS_CAR = engine::audio::GetIdFromString("BUS_CAR");
    static constexpr std::uint32_t BUS_EFFECTS = engine::audio::GetIdFromString("BUS_EFFECTS");
    static constexpr std::uint32_t BUS_GUNS = engine::audio::GetIdFromString("BUS_GUNS");
    static constexpr std::uint32_t BUS_NONWORLD = engine::audio::GetIdFromString("BUS_NONWORLD");
    static constexpr std::uint32_t BUS_NPC = engine::audio::GetIdFromString("BUS_NPC");
    static constexpr std::uint32_t BUS_PLAYER = engine::audio::GetIdFromString("BUS_PLAYER");
    static constexpr std::uint32_t BUS_WORLD = engine::audio::GetIdFromString("BUS_WORLD");
    static constexpr std::uint32_t MASTER_AUDIO_BUS =
        engine::audio::GetIdFromString("MASTER_AUDIO_BUS");
    // The bus itself. The events SFX_VOLUME_SILENCE and SFX_VOLUME_RESET, which SoundController
    // posts, are other names with other ids.
    static constexpr std::uint32_t SFX = engine::audio::GetIdFromString("SFX");
    static constexpr std::array<std::string_view, 10> NAMES = {
        "BUS_AMBIENCE", "BUS_CAR",    "BUS_EFFECTS", "BUS_GUNS",         "BUS_NONWORLD",
        "BUS_NPC",      "BUS_PLAYER", "BUS_WORLD",   "MASTER_AUDIO_BUS", "SFX"};
  };
  // Both entries are ordinary hashed ids, NO_OUTPUT included, so test for it by comparing with the
  // constant and not with zero.
  struct AUDIO_DEVICES {
    static constexpr std::uint32_t NO_OUTPUT = engine::audio::GetIdFromString("NO_OUTPUT");
    static constexpr std::uint32_t SYSTEM = engine::audio::GetIdFromString("SYSTEM");
    static constexpr std::array<std::string_view, 2> NAMES = {"NO_OUTPUT", "SYSTEM"};
  };
};

}  // namespace tarnwell::sound
