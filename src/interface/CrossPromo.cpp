/*
 * Fetches a promotion document over HTTP, picks the first message in it that suits this game and
 * platform, and slides a panel with its text or picture over one room. An alarm drives the
 * fetching: a due check sends a request, the async event with the matching id delivers the
 * document, and a picture message waits for a second request before it has anything to show.
 * Showing runs on the step: while the panel is active, each begin-step handles a press, computes
 * the resting rectangle, advances the slide and shifts the rectangle, and the draw event uses the
 * result. `hasData` says whether there is something to show, `state` where the slide stands, and
 * the dates and document number kept in the ini file limit repeated fetches across runs.
 */
#include "interface/CrossPromo.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/Named.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "engine/Clock.hpp"
#include "engine/Debug.hpp"
#include "engine/Files.hpp"
#include "engine/Http.hpp"
#include "engine/Platform.hpp"
#include "interface/ButtonActivated.hpp"

namespace {

const NamedSprite kSpritePrIcons{"sprite_pr_icons"};

constexpr const char* kStateFile = "promo.ini";
constexpr const char* kStateSection = "data";
constexpr const char* kDocument = "promo.json";
constexpr const char* kPictures = "images/";
constexpr const char* kPictureSprite = "sprite_promo_picture";
constexpr double kMinutesPerDay = 24 * 60;
constexpr double kMinBlockHeight = 128;
// A picture must be larger than this on both sides to be worth showing.
constexpr int kMinPictureSide = 100;
// Alarm count before another try after an unusable document, a third of the usual `checkAlarm` of
// 18000.
constexpr int kFailedDocumentRetry = 6000;
constexpr int kAfterPressCheck = 300;
constexpr int kSlideDelay = 30;
// Each step covers this share of the distance left, so the panel slows as it arrives. With the
// default width of 768 it starts at -800 and is within `kSlideInDone` of its place after 49 moves.
constexpr double kSlideInShare = 0.1;
constexpr double kSlideOutShare = 0.15;
constexpr double kSlideInDone = 5;
constexpr double kFrameMargin = 10;
constexpr int kPictureMessage = 1;
constexpr int kTextMessage = 2;
constexpr int kDefaultTheme = 3;
constexpr int kSocialTheme = 4;
// The document is outside input and the panel holds a few lines; a longer text is cut to this many
// characters.
constexpr std::size_t kMaxTextCharacters = 400;
// The panel stands between the main screen's top bar and its menu: a text keeps this many lines at most,
// so the panel, its close icon and the buttons beside it stay on the screen whatever the document says.
constexpr std::size_t kMaxTextLines = 8;

// The prefix must be given in lower case, since only the text's letters are lowered before
// comparing.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters: `tolower` is undefined for a negative `char`, which bytes above 127
        // can be.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isWebAddress(const std::string& url) {
    return (startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://")) &&
           eng::httpUrlAllowed(url);
}

// Expects a host already in lower case and without its port. The digit test after "127." keeps out
// ordinary names that merely begin that way, such as "127.example".
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// Why a base address may not be fetched from; empty when it may.
std::string baseRefusal(const std::string& base) {
    if (!isWebAddress(base)) return "not a web address";
    // File names are appended to the base, so a "?" or "#" would swallow them into the query or
    // the fragment, and text before an "@" can pass for the host.
    if (base.find_first_of("?#@") != std::string::npos) return "a query, a fragment or a user name";
    const bool https = startsWithNoCase(base, "https://");
    if (https) return "";
    const std::size_t start = std::string_view("http://").size();
    // Without a slash after the host, `find` gives `npos`; less `start` that is still a huge
    // count, so `substr` takes the whole rest.
    const std::string authority = base.substr(start, base.find('/', start) - start);
    std::string host = authority;
    if (host.starts_with("[")) {
        // A bracketed IPv6 host contains colons itself, so it is cut at the bracket. With no
        // closing bracket, `npos + 1` wraps to 0 and the empty host is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        // "localhost:8080" becomes "localhost"; without a port, `npos` keeps the whole text.
        host = host.substr(0, host.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return isLoopbackHost(host) ? "" : "plain http away from this machine";
}

// A picture is fetched only by a plain name inside the server's picture folder.
bool isPlainFileName(const std::string& name) {
    // Together with the letters allowed below, which include no slash, colon or percent sign, this
    // keeps the name from leaving the folder or naming another server.
    if (name.empty() || name.front() == '.' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

// The document is outside input: a field of the wrong type drops its message.
std::optional<PromoMessage> readMessage(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    PromoMessage message;
    // A missing id is no error here, but `isCandidate` turns such a message down later.
    if (const auto id = item.find("id"); id != item.end()) {
        if (!id->is_number()) return std::nullopt;
        message.hasId = true;
        message.id = id->get<double>();
    }
    const std::pair<const char*, std::string*> texts[] = {
        {"platform", &message.platform}, {"type", &message.type},   {"game", &message.game},
        {"text", &message.text},         {"image", &message.image}, {"theme", &message.theme},
        {"url", &message.url},           {"title", &message.title},
    };
    for (const auto& [key, field] : texts) {
        const auto found = item.find(key);
        if (found == item.end()) continue;
        // A null counts as a wrong type too; only a field that is absent altogether stays empty.
        if (!found->is_string()) return std::nullopt;
        *field = found->get<std::string>();
    }
    return message;
}

// The first "#" of a message is part of its text (a hashtag); only later ones break the line.
std::string firstHashLiteral(std::string text) {
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) text.insert(hash, "\\");
    return text;
}

// The text cut after `limit` characters (a byte that is not UTF-8 counts as one); nullopt when it fits.
std::optional<std::string> cutText(const std::string& text, std::size_t limit) {
    std::size_t at = 0;
    // The minimum of one byte guarantees progress where the sequence length comes back as 0.
    // Stepping by whole sequences keeps the cut from splitting a character.
    for (std::size_t n = 0; n < limit && at < text.size(); ++n)
        at += std::max<std::size_t>(1, eng::utf8SequenceLength(text, at));
    if (at >= text.size()) return std::nullopt;
    return text.substr(0, at);
}

// A laid-out line drawn as it stands: its "#" are no line breaks any more.
std::string hashesLiteral(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '#') out += '\\';
        out += c;
    }
    return out;
}

std::string capitals(std::string text) {
    // Works byte by byte: in the default C locale only the letters a to z change, so the bytes of
    // longer UTF-8 characters stay intact.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// A word wider than the wrap is broken between its letters, so that no line runs out of the panel.
void breakLongLine(const eng::TextMetrics& metrics, int font, const std::string& line, double wrap,
                   eng::TextLayout& out) {
    std::string piece;
    double width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        // `decodeUtf8` moves `i` past the character it reads; this is the loop's only advance, and
        // `i - start` below is the character's length in bytes.
        const double advance = metrics.advance(font, eng::decodeUtf8(line, i));
        // With a wrap of 100 and letters 30 wide, three fit (90) and the fourth would make 120, so
        // it starts a new line. A single letter wider than the wrap still gets a line to itself,
        // because an empty piece is never pushed.
        if (!piece.empty() && width + advance > wrap) {
            out.lines.push_back(piece);
            out.widths.push_back(width);
            piece.clear();
            width = 0;
        }
        piece.append(line, start, i - start);
        width += advance;
    }
    out.lines.push_back(piece);
    out.widths.push_back(width);
}

// `cut` tells whether any of the text was left out: whole lines past the last, or the end of a word broken
// into more lines than were left.
eng::TextLayout fitToPanel(const eng::TextMetrics& metrics, int font, const eng::TextLayout& wrapped,
                           double wrap, bool& cut) {
    eng::TextLayout fitted;
    fitted.lineHeight = wrapped.lineHeight;
    std::size_t i = 0;
    // The limit is tested only between source lines, so one broken word can overshoot it: seven
    // lines plus a word in three pieces make ten, which are trimmed to eight below.
    for (; i < wrapped.lines.size() && fitted.lines.size() < kMaxTextLines; ++i) {
        if (wrapped.widths[i] > wrap) {
            breakLongLine(metrics, font, wrapped.lines[i], wrap, fitted);
        } else {
            fitted.lines.push_back(wrapped.lines[i]);
            fitted.widths.push_back(wrapped.widths[i]);
        }
    }
    // Must be computed before the resize, which would hide the overshoot.
    cut = i < wrapped.lines.size() || fitted.lines.size() > kMaxTextLines;
    fitted.lines.resize(std::min(fitted.lines.size(), kMaxTextLines));
    // `lines` and `widths` run in parallel and must keep the same length.
    fitted.widths.resize(fitted.lines.size());
    return fitted;
}

// Dates count in days, hence the factor. The result is negative when the date lies ahead of the
// clock, which `check` relies on.
double minutesSince(double date) {
    return (eng::dateNow() - date) * kMinutesPerDay;
}

}  // namespace

// ---------------------------------------------------------------- life

void CrossPromo::onCreate() {
    persistent = true;
    loadState();
    // The first check waits for the alarm instead of running here, because the settings it reads
    // are given only after creation.
    alarm[0] = 1;
}

void CrossPromo::loadState() {
    const eng::Ini ini(rt().files(), kStateFile);
    lastMid = ini.readReal(kStateSection, "lastMid", 0);
    lastLoad = ini.readReal(kStateSection, "lastLoad", 0);
    lastShow = ini.readReal(kStateSection, "lastShow", 0);
}

// Rewrites the file with just these three values; any other section is dropped. All three fields
// must therefore hold their loaded values before the first save.
void CrossPromo::saveState() {
    eng::Ini ini(rt().files(), kStateFile);
    for (const std::string& section : ini.sections())
        ini.deleteSection(section);
    ini.writeReal(kStateSection, "lastMid", lastMid);
    ini.writeReal(kStateSection, "lastLoad", lastLoad);
    ini.writeReal(kStateSection, "lastShow", lastShow);
    ini.save();
}

void CrossPromo::onUser(int n) {
    if (n == 0) showOrFetch();
    if (n == 2) markShown();
    if (n == 3) measureFont();
}

// Runs in each room, so the panel is hidden outside `prRoom` and starts again on return.
void CrossPromo::onRoomStart() {
    eventUser(0);
}

// Leaving the main screen takes the panel away at once; it keeps its message for the next visit.
void CrossPromo::onRoomEnd() {
    if (rt().room() == prRoom && state != PromoState::Gone) state = PromoState::Gone;
}

// ---------------------------------------------------------------- fetching

void CrossPromo::onAlarm(int n) {
    if (n == 0) check();
}

// A clock set back before the last fetch must not stop fetching for ever: a date in the future is stale.
void CrossPromo::check() {
    const bool safe = rt().room() == safeRoom;
    // In the safe room the requirement is not evaluated and the previous answer stands. Without a
    // `reqCheck` the requirement counts as met.
    if (!safe) meetsReqs = reqCheck ? (reqCheck() != 0 ? 1 : 0) : 1;
    const double minutes = minutesSince(lastLoad);
    const bool due = minutes > minuteSpan || minutes < 0;
    // One document request at a time: `request` keeps its id until the answer arrives, and 0 means
    // none is pending.
    if (meetsReqs && !safe && rt().platformInfo().network && due && request == 0) {
        const std::string base = PromoBaseAddress();
        if (!base.empty()) request = rt().http().get(base + kDocument, id);
    }
    // Set again whether or not a request went out, so that checking goes on.
    alarm[0] = checkAlarm;
}

void CrossPromo::onAsync(const eng::AsyncEvent& event) {
    if (event.kind == eng::AsyncEvent::Kind::Http && request != 0 && event.requestId == request) {
        // Cleared before the result is looked at, so a failed request does not block later ones. A
        // status other than 0 leaves `lastLoad` alone, and the next check may ask again.
        request = 0;
        if (event.status == 0) documentArrived(event);
    }
    if (event.kind == eng::AsyncEvent::Kind::Image && imageRequest != 0 && event.requestId == imageRequest) {
        imageRequest = 0;
        pictureArrived(event);
    }
}

void CrossPromo::documentArrived(const eng::AsyncEvent& event) {
    const std::optional<nlohmann::json> document = eng::parseJson(event.body);
    const bool usable = document && document->is_object() && document->contains("mid") &&
                        (*document)["mid"].is_number() && document->contains("messages") &&
                        (*document)["messages"].is_array();
    if (!usable) {
        documentFailed();
        return;
    }
    const double mid = (*document)["mid"].get<double>();
    // Compares with the number of the previous document, as `isCandidate` does for each message,
    // so `lastMid` may change only after the loop. With `lastMid` 5 and a document 7 holding
    // messages 4, 6 and 7, message 4 is too old, 6 is chosen if it suits, and 7 is passed over as
    // `lastMid` becomes 7.
    if (mid > lastMid) {
        for (const nlohmann::json& item : (*document)["messages"]) {
            const std::optional<PromoMessage> message = readMessage(item);
            if (!message) {
                rt().debug().write("CrossPromo: a message of the wrong shape is skipped");
                continue;
            }
            if (isCandidate(*message)) {
                choose(*message);
                break;
            }
        }
    }
    showTimes = 0;
    // Also recorded when no message was chosen, so a document without news still starts the
    // waiting time.
    lastLoad = eng::dateNow();
    lastMid = mid;
    saveState();
}

// Drops whatever the panel held and leaves `lastLoad` and `lastMid` untouched, so the retry is not
// held back by this attempt.
void CrossPromo::documentFailed() {
    rt().debug().write("CrossPromo: the promotion document is not usable");
    state = PromoState::Gone;
    visible = false;
    hasData = 0;
    alarm[0] = kFailedDocumentRetry;
}

// News of this game, or a promotion of another game, newer than the last document, for this platform.
bool CrossPromo::isCandidate(const PromoMessage& message) const {
    // The id must be strictly greater than `lastMid`; an equal one counts as seen.
    if (!message.hasId || message.id <= lastMid) return false;
    if (message.platform != "all" && message.platform != platform) return false;
    // Any type other than "update", an empty one included, is treated as a promotion and must name
    // a different game.
    return message.type == "update" ? message.game == game : message.game != game;
}

// A text message is ready at once, while a picture message leaves `hasData` at 0 until
// `pictureArrived` sets it.
void CrossPromo::choose(const PromoMessage& chosen) {
    msg = chosen;
    showMsg = 1;
    // The chosen message replaces whatever the panel held before.
    hasData = 0;
    imageLoaded = 0;
    std::string shown = chosen.text;
    if (auto cut = cutText(shown, kMaxTextCharacters)) {
        rt().debug().write("CrossPromo: the message's text of " + std::to_string(shown.size()) +
                           " bytes is cut to " + std::to_string(kMaxTextCharacters) + " characters");
        shown = std::move(*cut);
    }
    // Done after the cut, so the added backslash does not count towards the character limit.
    text = firstHashLiteral(shown);
    // Must come before the block height is set below, which is taken from the finished layout.
    layOutText();
    const bool picture = !chosen.image.empty() && isPlainFileName(chosen.image);
    if (!chosen.image.empty() && !picture)
        rt().debug().write("CrossPromo: the picture name \"" + chosen.image + "\" is refused");
    const std::string base = PromoBaseAddress();
    if (picture && !base.empty()) {
        type = kPictureMessage;
        imageRequest = rt().http().getImage(base + kPictures + chosen.image, id, kPictureSprite);
    } else if (!text.empty()) {
        type = kTextMessage;
        state = PromoState::SlideIn;
        hasData = 1;
    }
    if (!text.empty()) blockHeight = std::max(wrappedTextHeight(), kMinBlockHeight);
    theme = chosen.theme == "twitter" ? kSocialTheme : kDefaultTheme;
    url = chosen.url;
    // Only the link is dropped and the message stays; with an empty `url` a press on the panel
    // closes it.
    if (!url.empty() && !isWebAddress(url)) {
        rt().debug().write("CrossPromo: the link \"" + url + "\" is not a web address and is dropped");
        url.clear();
    }
    title = chosen.title;
    // No title row is reserved, so the height, icon and picture positions take their branches for
    // a title height of 0.
    titleHeight = 0;
    if (hasData) eventUser(0);
}

// Once per text or font scale, not per frame: drawing takes the lines as they are.
void CrossPromo::layOutText() {
    // A scale of 0 counts as 1, here and wherever the scale is used, so nothing is divided by
    // zero.
    const double scale = textScale > 0 ? textScale : 1;
    const eng::TextMetrics& metrics = rt().renderer().metrics();
    // The layout works in unscaled units and drawing multiplies by the scale, so the line height
    // is divided here. Capitals are made first because the wrap must measure the letters that are
    // drawn.
    const eng::TextLayout wrapped =
        eng::layoutText(metrics, font, capitals(text), lineHeight / scale, textWrap());
    bool cut = false;
    textLayout = fitToPanel(metrics, font, wrapped, textWrap(), cut);
    if (cut)
        rt().debug().write("CrossPromo: the message's text is cut to " +
                           std::to_string(textLayout.lines.size()) + " lines");
}

// The block is as tall as the text drawn in it: its lines at the text's scale, `lineHeight` apart.
double CrossPromo::wrappedTextHeight() const {
    return textLayout.height() * (textScale > 0 ? textScale : 1);
}

// With the defaults this is 20 + 64 + 96 + 60 = 240. The text starts there in both themes, whether
// or not the social icons fill the space.
double CrossPromo::textIndent() const {
    return pad + 64 + 96 * iconScale + 3 * pad;
}

// The wrap width before scaling that keeps the scaled text inside the panel and clear of the close icon:
// the font's own size decides the scale, and a wrap taken from the panel width alone would run a large
// font past the panel's right edge.
double CrossPromo::textWrap() const {
    const double scale = textScale > 0 ? textScale : 1;
    // With the defaults, 768 - 240 - 128 - 20 leaves 380 on screen; at a scale of 1.36 the wrap is
    // about 279 unscaled. The lower bound keeps the wrap positive in a narrow panel.
    return std::max(1.0, (width - textIndent() - iconSize * iconScale - pad) / scale);
}

void CrossPromo::pictureArrived(const eng::AsyncEvent& event) {
    if (event.status < 0 || event.sprite == eng::kNoSprite) {
        const auto why = event.values.find("error");
        rt().debug().write("CrossPromo: the picture is not shown: " +
                           (why != event.values.end() ? why->second : std::string("it did not arrive")));
        type = kTextMessage;
        return;
    }
    const eng::SpriteInfo& info = rt().sprites().info(event.sprite);
    // A side of exactly 100 is refused and 101 passes. The test also rules out a zero width before
    // the division below.
    if (info.width <= kMinPictureSide || info.height <= kMinPictureSide) {
        rt().debug().write("CrossPromo: a picture of " + std::to_string(info.width) + " by " +
                           std::to_string(info.height) + " is too small to show");
        return;
    }
    image = event.sprite;
    state = PromoState::SlideIn;
    imageLoaded = 1;
    // Fits the picture to the width between the pads: 728 with the defaults, so a picture 1456 by
    // 400 is scaled by 0.5 and its block is 200 high.
    imageScale = (width - 2 * pad) / info.width;
    imageHeight = info.height * imageScale;
    blockHeight = imageHeight;
    hasData = 1;
    eventUser(0);
}

// ---------------------------------------------------------------- showing

void CrossPromo::showOrFetch() {
    visible = rt().room() == prRoom;
    // Only brings the check forward; the time limit and the other conditions still decide whether
    // anything is fetched.
    if (visible && !hasData) alarm[0] = 1;
    if (visible && hasData && showTimes < maxShowTimes) {
        active = 1;
        delay = kSlideDelay;
        px = hiddenOffset();
        // A panel taken away by leaving the room still has `hasData` set and slides in again here;
        // one that was closed has lost it and does not get this far.
        if (state == PromoState::Gone) state = PromoState::SlideIn;
    }
}

// Called after a handled press, whether it opened the link or closed the panel; the next check
// then comes after 300 instead of 18000.
void CrossPromo::markShown() {
    lastShow = eng::dateNow();
    saveState();
    alarm[0] = kAfterPressCheck;
}

// Scales the font to the title height. For a measured height of 40 and a title height of 64,
// `titleScale` is 1.6, `textScale` 1.36 and `lineHeight` 60.4. The text is laid out again because
// its wrap depends on the scale.
void CrossPromo::measureFont() {
    const double measured = eng::layoutText(rt().renderer().metrics(), font, "TEST").height();
    fontHeight = measured > 0 ? measured : 1;
    titleScale = titleHeight / fontHeight;
    textScale = 0.85 * titleScale;
    lineHeight = fontHeight * textScale + 6;
    layOutText();
}

double CrossPromo::hiddenOffset() const {
    // Negative for either side; `onBeginStep` turns the sign round for a panel that is not on the
    // left.
    return -(width + 32);
}

void CrossPromo::onBeginStep() {
    if (!active) return;
    // Comes before `layOut`, so the press is tested against the rectangles left by the previous
    // step, slide included; after it, `left` and `right` would be without their shift.
    takePress();
    layOut();
    if (delay > 0) --delay;
    // The panel waits at its hidden offset until the delay has run down; from 30, the first move
    // falls on the thirtieth step.
    if (delay <= 0) move();
    const double shift = hPos == PromoAnchor::Left ? px : -px;
    // `layOut` sets both edges afresh each step, so the shift does not add up. The close icon is
    // placed last because it hangs on the shifted edges.
    left += shift;
    right += shift;
    placeCloseIcon();
}

void CrossPromo::takePress() {
    // Set only once the slide-in is complete, so presses on a moving panel are ignored.
    if (!clickable) return;
    eng::Input& in = rt().input();
    if (!in.mousePressed(eng::MouseButton::Left) && !in.touchPressed(0)) return;
    const eng::Vec2 at = in.touchPressed(0) ? rt().windowToRoom(in.touchX(0), in.touchY(0))
                                            : rt().windowToRoom(in.mouseX(), in.mouseY());
    const bool onClose = at.x > xleft && at.x < xright && at.y > xtop && at.y < xbottom;
    const bool onPanel = at.x > left && at.x < right && at.y > top && at.y < bottom;
    if (!onClose && !onPanel) return;
    // The icon's area overlaps the panel, so it is tested first: a press there closes the panel
    // without opening the link. After opening a link the panel stays where it is.
    if (!onClose && !url.empty()) {
        openLink();
    } else if (state == PromoState::Shown) {
        state = PromoState::SlideOut;
    }
    eventUser(2);
    // Clears the input so that the same press is not also taken by something behind the panel.
    in.clear();
}

void CrossPromo::openLink() {
    // This local pointer hides the `platform` setting of the class, and it may be null.
    eng::Platform* platform = rt().platform();
    if (!platform || !platform->openUrl(url)) rt().debug().write("CrossPromo: link not opened: " + url);
}

void CrossPromo::layOut() {
    // Three pads with a title, two without: a block of 128 and no title give 128 + 60 - 20 = 168.
    const double height = titleHeight + blockHeight + 3 * pad - (RealEqual(titleHeight, 0) ? pad : 0);
    const eng::View& view = rt().view();
    const eng::RoomInfo* room = rt().roomInfo(rt().room());
    const bool vView = vHook == PromoHook::View, hView = hHook == PromoHook::View;
    const double areaTop = vView ? view.y : 0;
    // When the room has no info, the view's size stands in for it.
    const double areaHeight = vView ? view.h : (room ? room->height : view.h);
    const double areaLeft = hView ? view.x : 0;
    const double areaWidth = hView ? view.w : (room ? room->width : view.w);
    if (vPos == PromoAnchor::Top)
        top = areaTop + vPad;
    else if (vPos == PromoAnchor::Bottom)
        top = areaTop + areaHeight - vPad - height;
    else
        top = areaTop + areaHeight / 2 - height / 2;
    // Whatever the block's height, the top edge and the close icon on it stay inside the area.
    top = std::max(top, areaTop);
    bottom = top + height;
    // Any anchor other than `Right` places the panel from the left edge.
    left = hPos == PromoAnchor::Right ? areaLeft + areaWidth - hPad - width : areaLeft + hPad;
    right = left + width;
}

void CrossPromo::move() {
    switch (state) {
        case PromoState::Idle:
            clickable = 0;
            break;
        case PromoState::SlideIn:
            if (std::abs(px) > kSlideInDone) {
                px += (0 - px) * kSlideInShare;
            } else {
                state = PromoState::Shown;
                clickable = 1;
                // Counted on full arrival, so a slide-in cut short by leaving the room does not
                // use up a showing.
                ++showTimes;
            }
            break;
        case PromoState::SlideOut:
            clickable = 0;
            px += (hiddenOffset() - px) * kSlideOutShare;
            // The easing only approaches its target, so rounded values are compared; from its
            // resting place a default panel needs about 46 steps.
            if (std::round(px) == std::round(hiddenOffset())) {
                state = PromoState::Gone;
                // The message is finished once closed; leaving the room sets `Gone` without this.
                hasData = 0;
            }
            break;
        case PromoState::Gone:
            clickable = 0;
            px = hiddenOffset();
            // Ends the work in `onBeginStep` until `showOrFetch` activates the panel again.
            active = 0;
            visible = false;
            break;
        case PromoState::Shown:
            break;
    }
}

void CrossPromo::placeCloseIcon() {
    const double half = iconSize / 2 * iconScale;
    xx = hPos == PromoAnchor::Left ? right - half : left + half;
    // Without a title the icon moves down by half its size, so its top lies one pad below the
    // panel's edge; with one it is centred on the title row.
    xy = top + titleHeight / 2 + pad + (RealEqual(titleHeight, 0) ? half : 0);
    // The press area is wider than the picture: 64 + 20 = 84 to each side by default, and it does
    // not shrink with `iconScale`.
    const double reach = iconSize / 2 + pad;
    xleft = xx - reach;
    xright = xx + reach;
    xtop = xy - reach;
    xbottom = xy + reach;
    // The middle of the content block, which ends one pad above the bottom edge.
    ty = bottom - blockHeight / 2 - pad;
    positioned = 1;
}

// ---------------------------------------------------------------- drawing

void CrossPromo::onDrawEnd() {
    // Before the first `placeCloseIcon` the rectangles are all zero, so nothing is drawn until
    // `positioned` is set.
    if (!visible || !positioned || !hasData) return;
    eng::Draw& draw = rt().draw();
    draw.setAlpha(1);
    draw.setColor(eng::kWhite);
    // The white frame is a larger rectangle behind the background, so it must be drawn first.
    draw.rect(left - kFrameMargin, top - kFrameMargin, right + kFrameMargin, bottom + kFrameMargin);
    draw.setColor(bgColor);
    draw.rect(left, top, right, bottom);
    draw.setColor(eng::kWhite);
    const bool social = theme == kSocialTheme;
    if (social) drawSocialIcons();
    // The social theme draws the text even when a picture has loaded.
    if (type == kPictureMessage && imageLoaded && !social) {
        const double dy = top + titleHeight + pad + (RealEqual(titleHeight, 0) ? 0 : pad);
        draw.sprite(image, 0, left + pad, dy, imageScale, imageScale);
    } else {
        drawText();
    }
    draw.sprite(icons(), 1, xx, xy, iconScale, iconScale);
}

eng::SpriteId CrossPromo::icons() const {
    return kSpritePrIcons.id();
}

void CrossPromo::drawSocialIcons() {
    eng::Draw& draw = rt().draw();
    // A negative horizontal scale flips the icons for a panel on the right.
    const double mirror = hPos == PromoAnchor::Right ? -1 : 1;
    draw.sprite(icons(), 2, left + pad + 64, ty, 1.5 * iconScale * mirror, 1.5 * iconScale);
    for (int frame : {3, 0})
        draw.sprite(icons(), frame, left + pad + 96, ty - 32, 0.5 * iconScale * mirror, 0.5 * iconScale);
}

void CrossPromo::drawText() {
    eng::Draw& draw = rt().draw();
    draw.setFont(font);
    draw.setColor(textColor);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    // The block of lines is centred on `ty`.
    const double scale = textScale > 0 ? textScale : 1;
    // Undoes the division made in `layOutText`, so lines stand `lineHeight` apart on screen.
    const double step = textLayout.lineHeight * scale;
    double y = ty - std::round(textLayout.height() / 2) * scale;
    for (const std::string& line : textLayout.lines) {
        draw.text(left + textIndent(), y, hashesLiteral(line), scale, scale);
        y += step;
    }
    draw.setColor(eng::kWhite);
}

// ---------------------------------------------------------------- scripts

double PromoShouldShow() {
    // Exactly 30 is not enough; 31 is. The number result has the form `reqCheck` expects, where
    // anything but 0 means yes.
    return StatTotal("enemiesKilled").number() > 30 ? 1 : 0;
}

std::string PromoBaseAddress() {
    eng::Runtime& rt = eng::Runtime::current();
    // Read again at each call, so a changed setting applies to the next request without a restart.
    const eng::Ini ini(rt.files(), kServicesFile);
    std::string base = ini.readString("promo", "base", "");
    if (base.empty()) return "";
    const std::string refusal = baseRefusal(base);
    if (!refusal.empty()) {
        rt.debug().write("CrossPromo: the promotion server \"" + base + "\" is refused: " + refusal);
        return "";
    }
    // Callers append file names directly, so a base ending in "/news" must become "/news/" to give
    // "/news/promo.json".
    if (base.back() != '/') base += '/';
    return base;
}
