/*
 * Runs timed status effects on characters, and the spell bursts and speech bubbles that go with
 * them. EffectAdd keeps one record per kind in the character's list; EffectsUpdate counts the
 * records down, applies them when their period is up and ends them when no applications are left.
 * Applying poison goes through the damage code, which can kill the bearer and clear the list in
 * mid-walk, so the list is fetched afresh after such calls. SpellEffect and SpellBlast are
 * separate objects that animate themselves step by step and then destroy themselves.
 */
#include "fighters/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Player.hpp"
#include "fighters/Popups.hpp"
#include "fighters/Rig.hpp"

namespace {

const NamedSprite kSpriteSpellFront{"sprite_spell_front"};

const NamedSound kSoundChat1{"snd_chat1"};
const NamedSound kSoundChat2{"snd_chat2"};
const NamedSound kSoundChat3{"snd_chat3"};
const NamedSound kSoundHeal{"snd_heal"};

constexpr int kFlashTimes = 3;
constexpr int kFlashFrames = 5;
// Becomes the bearer's eSpeedMod, whose normal value is 1; EffectEnded and EffectsClear put it
// back.
constexpr double kIceSpeed = 0.3;
constexpr int kAuraFadeFrames = 20;
constexpr int kSpellHoldFrames = 15;
constexpr int kFrontmostBubble = -50;

// Null until the first effect creates the list. Callers ask again after anything that may change
// the list instead of keeping the pointer.
EffectList* listOf(Character& ch) {
    return ch.effects ? &*ch.effects : nullptr;
}

void startAura(Character& ch) {
    ch.particleAura = SpriteNamed("sprite_part_aura");
    ch.particleAuraDur = 0;
}

void dropSpellEffects(const Character& ch) {
    // EffectAdd calls this before onAdded, so a new effect's burst replaces the old one; the other
    // way round it would destroy the burst just made.
    ch.rt().with<SpellEffect>([&](SpellEffect& spell) {
        if (spell.owner == ch.id) spell.destroy();
    });
}

void castSpell(Character& ch, int colour, int pin) {
    SpellEffect* spell = ch.rt().create<SpellEffect>(ch.x, ch.y);
    spell->owner = ch.id;
    spell->pColor = colour;
    spell->pin = pin;
}

void onAdded(Character& ch, const EffectRecord& record) {
    switch (record.effectKind) {
        case kEffectIce:
            EffectsRigFlash(ch, kIceColour, kFlashTimes, kFlashFrames);
            castSpell(ch, kIceColour, 1);
            ch.eSpeedMod = kIceSpeed;
            break;
        case kEffectHeal:
            startAura(ch);
            break;
        case kEffectPoison:
            EffectsRigFlash(ch, kPoisonColour, kFlashTimes, kFlashFrames);
            // A burst freezes its bearer while it plays, so a poisoned hero gets the flash but
            // keeps moving.
            if (!ch.isPlayer) castSpell(ch, kPoisonColour, 0);
            break;
        default:
            break;
    }
}

// Only heroes regain life, and only from a positive value; for others the effect is just the aura.
void heal(Character& ch, double value) {
    if (ch.isPlayer && value > 0) {
        if (Player* player = ch.rt().as<Player>(&ch)) StatHpChange(*player, value);
        PopHeal(ch, value);
        PlaySound(kSoundHeal, 0.8);
    }
    startAura(ch);
}

EffectList::iterator findKind(EffectList& list, int kind) {
    return std::find_if(list.begin(), list.end(),
                        [kind](const EffectRecord& r) { return r.effectKind == kind; });
}

// An application may kill the bearer, which clears or frees its list: the walk then stops where it is.
bool stillAt(Character& ch, std::size_t i, int kind) {
    const EffectList* list = listOf(ch);
    return list && i < list->size() && (*list)[i].effectKind == kind;
}

// One record's frame; true when the record stays in the list.
bool tick(Character& ch, std::size_t i) {
    EffectRecord& record = (*listOf(ch))[i];
    if (record.effectCountdown > 0) --record.effectCountdown;
    if (record.effectCountdown > 0) return true;
    record.effectCountdown = record.effectPeriod;
    // A copy, because applying may clear the list and leave a reference into it dangling. For the
    // same reason the record is fetched again by index below.
    const EffectRecord applied = record;
    EffectApply(ch, applied);
    if (!stillAt(ch, i, applied.effectKind)) return false;
    EffectRecord& after = (*listOf(ch))[i];
    if (--after.effectLeft > 0) return true;
    const EffectRecord ended = after;
    listOf(ch)->erase(listOf(ch)->begin() + static_cast<std::ptrdiff_t>(i));
    EffectEnded(ch, ended);
    return false;
}

}  // namespace

// The countdown keeps its default of a full period, so the first application comes 60 updates
// later, not at once.
EffectRecord EffectCreate(int kind, int times, double value) {
    EffectRecord record;
    record.effectKind = kind;
    record.effectValue = value;
    record.effectTimes = times;
    record.effectLeft = times;
    return record;
}

int EffectAdd(Character& ch, int kind, int times, double value) {
    if (ch.dead) return 0;
    if (!ch.effects) ch.effects.emplace();
    // Ending the old record first matters for ice: its ending sets eSpeedMod back to 1, and
    // onAdded below then slows the character again.
    EffectRemoveByID(ch, kind);
    const EffectRecord record = EffectCreate(kind, times, value);
    ch.effects->push_back(record);
    dropSpellEffects(ch);
    onAdded(ch, record);
    return 1;
}

void EffectsUpdate(Character& self) {
    std::size_t i = 0;
    while (EffectList* list = listOf(self)) {
        if (i >= list->size()) break;
        const std::size_t before = list->size();
        if (tick(self, i)) {
            // The index moves on only past a record that stayed. After a removal the next record
            // has slid into the same place; if the size shows that anything other than one removal
            // happened, the walk stops until the next update.
            ++i;
        } else if (!listOf(self) || listOf(self)->size() != before - 1) {
            break;
        }
    }
}

void EffectsClear(Character& ch) {
    if (ch.effects) ch.effects->clear();
    // Reset by hand, since the ending actions that would undo ice are not run.
    ch.eSpeedMod = 1;
}

void EffectRemoveByID(Character& ch, int kind) {
    EffectList* list = listOf(ch);
    if (!list) return;
    const auto it = findKind(*list, kind);
    if (it == list->end()) return;
    // Copied out before the erase, which destroys the record that EffectEnded still needs.
    const EffectRecord ended = *it;
    list->erase(it);
    EffectEnded(ch, ended);
}

void EffectApply(Character& ch, const EffectRecord& record) {
    if (ch.dead) return;
    if (record.effectKind == kEffectHeal) {
        heal(ch, record.effectValue);
    } else if (record.effectKind == kEffectPoison) {
        CharGetsEffectDamage(ch, record.effectValue, kPoisonColour);
        // Comes after the damage so that the poison tint is set over the red flash started there.
        // Ice has no branch here: it works through eSpeedMod alone.
        EffectsRigFlash(ch, kPoisonColour, kFlashTimes, kFlashFrames);
    }
}

void EffectEnded(Character& ch, const EffectRecord& record) {
    if (record.effectKind == kEffectIce) ch.eSpeedMod = 1;
    // The aura is given a limited time to run out instead of stopping dead.
    if (record.effectKind == kEffectHeal) ch.particleAuraDur = kAuraFadeFrames;
}

void EffectsRigFlash(Character& ch, int colour, int times, int frames) {
    HitFlashStart(ch, colour, times, frames);
    RigSetBlend(ch, colour);
}

void RigFlash(Character& ch, int colour, int times, int frames) {
    EffectsRigFlash(ch, colour, times, frames);
}

// ---------------------------------------------------------------- SpellEffect

void SpellEffect::onCreate() {
    depth = 199;
    // Stays unseen until the first step has placed it at its owner.
    visible = false;
    sprite = SpriteNamed("sprite_spell_back");
    pSprite = SpriteNamed("sprite_part_spike");
    alarm[0] = 2;
}

void SpellEffect::onAlarm(int n) {
    if (n != 0) return;
    // The spike type is shared by all bursts, so its sprite and colour are set just before use.
    // The five spikes form an arch: x offsets from -64 to 64, y offsets 24, 0, -24, 0, 24.
    eng::ParticleType& spike = GameParticles().type(pSpellSpike);
    spike.setSprite(pSprite, rt().sprites().info(pSprite).frames);
    spike.setColor(static_cast<eng::Color>(pColor));
    for (int i = 0; i < 5; ++i)
        ParticlesCreate(ps, x - 64 + 32 * i, y - 24 + 24 * std::abs(2 - i), pSpellSpike, 1);
    blend = static_cast<eng::Color>(pColor);
}

void SpellEffect::follow() {
    Character* bearer = rt().find<Character>(owner);
    if (!bearer) {
        hide = 1;
        return;
    }
    x = bearer->basex;
    y = bearer->ground;
    // Renewed on each step, also while the burst shrinks, so the bearer is held until the burst is
    // gone. If the bearer no longer exists, the burst starts to shrink.
    bearer->freeze = 1;
    if (pin) bearer->pin = 1;
}

// The back sprite grows first (0.3 to 1.2 in 4 steps), then the front one (0.25 to 1.25 in 5),
// then both hold for 15 steps. kEpsilon keeps rounding errors in the sums from adding a step.
void SpellEffect::grow() {
    if (bScale < 1.1 - kEpsilon) {
        bScale += 0.3;
    } else if (fScale < 1.2 - kEpsilon) {
        fScale += 0.25;
    } else if (++delay >= kSpellHoldFrames) {
        hide = 1;
    }
}

void SpellEffect::onStep() {
    visible = true;
    follow();
    if (!hide) {
        grow();
        return;
    }
    fScale -= 0.4;
    bScale -= 0.2;
    if (bScale <= 0.1 + kEpsilon) destroy();
}

void SpellEffect::onDraw() {
    rt().draw().sprite(sprite, 0, x, y, bScale, bScale, 0, blend, alpha);
}

void SpellEffect::onDrawEnd() {
    // While shrinking, fScale drops below zero before bScale is done, and a negative scale would
    // draw the sprite flipped.
    if (fScale <= 0.2) return;
    rt().draw().sprite(kSpriteSpellFront.id(), 0, x, y + fOffset, dir * fScale, fScale, 0,
                       static_cast<eng::Color>(pColor), alpha);
}

// ---------------------------------------------------------------- SpellBlast

void SpellBlast::onCreate() {
    sprite = SpriteNamed("sprite_spell_blast");
    angle = rt().random().realRange(0, 360);
}

// Grows from 0.5 to 1.9 in steps of 0.2, waits two steps, then shrinks away and is destroyed. It
// keeps turning during the wait.
void SpellBlast::onStep() {
    angle += 2;
    if (delay > 0) {
        --delay;
        return;
    }
    if (!hide) {
        if (scale <= 1.8 + kEpsilon) {
            scale += 0.2;
        } else {
            hide = 1;
            delay = 2;
        }
        return;
    }
    if (scale > kEpsilon)
        scale -= 0.2;
    else
        destroy();
}

void SpellBlast::onDraw() {
    rt().draw().sprite(sprite, 0, x, y, scale, scale, angle, blend, alpha);
}

// ---------------------------------------------------------------- speech

ChatBubble* Chat(const eng::Instance& speaker, const std::string& text, int duration, int hideOthers) {
    eng::Runtime& runtime = speaker.rt();
    int front = kFrontmostBubble;
    runtime.with<ChatBubble>([&](ChatBubble& bubble) {
        if (hideOthers) bubble.hide = 1;
        // Bubbles told to hide still count, so the new one lies in front of them while they
        // shrink. The first bubble gets depth -51, and one added over it -52.
        front = std::min(front, bubble.depth);
    });
    ChatBubble* bubble = runtime.create<ChatBubble>(speaker.x, speaker.y);
    bubble->owner = speaker.id;
    bubble->text = text;
    bubble->duration = duration;
    bubble->depth = front - 1;
    PlaySound(*runtime.random().choose({&kSoundChat1, &kSoundChat2, &kSoundChat3}), 0.7);
    return bubble;
}

void ChatHide(eng::Runtime& rt) {
    rt.with<ChatBubble>([](ChatBubble& bubble) { bubble.hide = 1; });
}
