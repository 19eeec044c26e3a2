#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Instance.hpp"
#include "engine/Sprites.hpp"

class Character;
class ChatBubble;

inline constexpr int kEffectIce = 1;
inline constexpr int kEffectHeal = 3;
inline constexpr int kEffectPoison = 4;

// The tints the effects flash and spell in (stored colours, blue in the high byte).
inline constexpr int kIceColour = 14397967;
inline constexpr int kPoisonColour = 43588;

// One timed status effect on a character.
struct EffectRecord {
    int effectKind = 0;
    double effectValue = 0;
    int effectTimes = 1;
    int effectLeft = 1;
    int effectPeriod = 60;
    int effectCountdown = 60;
};
using EffectList = std::vector<EffectRecord>;

// A character's status effects and what they do to it. Mixed into Character.
struct StatusEffects {
    std::optional<EffectList> effects;
    eng::SpriteId particleAura = eng::kNoSprite;
    int particleAuraStep = 0;
    int particleAuraDur = 0;
    double eSpeedMod = 1;
};

// Adds an effect, replacing the character's effect of that kind; 0 (and nothing added) on a dead one.
int EffectAdd(Character& ch, int kind, int times, double value);
// Counts a character's effects down; run every begin step of a living character and of every hero.
void EffectsUpdate(Character& self);
// Drops every effect without its ending actions.
void EffectsClear(Character& ch);
void EffectRemoveByID(Character& ch, int kind);
EffectRecord EffectCreate(int kind, int times, double value);
void EffectApply(Character& ch, const EffectRecord& record);
void EffectEnded(Character& ch, const EffectRecord& record);

// Starts a character's flashing: the flash colour shows at once (-1 blinks it out), `times` flashes of
// `frames` frames each, carried out by RigFlashing.
void EffectsRigFlash(Character& ch, int colour, int times, int frames);
void RigFlash(Character& ch, int colour, int times, int frames);

// The burst of spikes that holds its owner still while it plays.
class SpellEffect : public eng::Object<SpellEffect> {
  public:
    eng::InstanceId owner = eng::kNoone;
    int pin = 0;
    double bScale = 0;
    double fScale = 0;
    int hide = 0;
    int delay = 0;
    double fOffset = 20;
    int dir = 1;
    int pColor = kIceColour;
    eng::SpriteId pSprite = eng::kNoSprite;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw() override;
    void onDrawEnd() override;

  private:
    void follow();
    void grow();
};

// The expanding ring left where a shard or a spit bursts; its creator tints it.
class SpellBlast : public eng::Object<SpellBlast> {
  public:
    double scale = 0.5;
    double scaleMax = 2;
    int hide = 0;
    int delay = 0;

    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

// Makes the speaker say the text in a bubble ("#" breaks lines) for the frames given plus a few per
// letter (-1: until hidden); with hideOthers every bubble already shown shrinks away.
ChatBubble* Chat(const eng::Instance& speaker, const std::string& text, int duration = 60,
                 int hideOthers = 1);
// Every bubble hides.
void ChatHide(eng::Runtime& rt);
