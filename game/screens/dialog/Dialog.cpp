#include "game/screens/dialog/Dialog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/UITweens.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/kit/ImageAnimate.h"

namespace bb {

namespace {

constexpr int kMinLineLength = 4;

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Field(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) return "";
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The JSON form as the line form; an unreadable text gives no lines.
std::string JsonToLineText(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::Log::Warning("Dialog :: the dialogue text is not readable JSON");
        return "";
    }
    auto list = root.find("dialogue");
    if (list == root.end() || !list->is_array()) {
        eng::Log::Warning("Dialog :: the dialogue text has no \"dialogue\" list");
        return "";
    }
    std::string out;
    bool first = true;
    for (const nlohmann::json& entry : *list) {
        if (!first) out += '\n';
        first = false;
        out += ":" + Field(entry, "portrait") + ":" + Field(entry, "text") + ":" + Field(entry, "expression");
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- texts

void Dialog::RegisterText(const std::string& path, std::string text) {
    auto shared = std::make_shared<const DialogueText>(DialogueText{std::move(text)});
    eng::Resources::RegisterBuiltIn<DialogueText>(
        path, [shared] { return std::make_shared<DialogueText>(*shared); });
}

std::optional<std::string> Dialog::FindText(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Files come through the same typed lookup, after the built-ins; set every time because a
    // reset of the resources forgets loaders.
    eng::Resources::RegisterLoader<DialogueText>([](const std::string& file) -> std::shared_ptr<DialogueText> {
        std::optional<std::string> text = eng::Resources::LoadText(file);
        if (!text) return nullptr;
        return std::make_shared<DialogueText>(DialogueText{std::move(*text)});
    });
    std::shared_ptr<DialogueText> found = eng::Resources::Load<DialogueText>(path);
    if (!found) return std::nullopt;
    return found->text;
}

std::vector<std::string> Dialog::ParseLines(const std::string& text) {
    std::vector<std::string> out;
    ParseLines(text, out);
    return out;
}

void Dialog::ParseLines(const std::string& text, std::vector<std::string>& out) {
    const bool isJson = !text.empty() && text.front() == '{';
    const std::string converted = isJson ? JsonToLineText(text) : std::string();
    const std::string_view body = isJson ? std::string_view(converted) : std::string_view(text);
    // Written over the lines already there, so a box opened again keeps their storage.
    std::size_t count = 0;
    auto add = [&out, &count](std::string_view line) {
        if (count == out.size()) out.emplace_back();
        out[count++].assign(line);
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) {
            add(body.substr(start));
            break;
        }
        add(body.substr(start, end - start));
        start = end + 1;
    }
    out.resize(count);
}

Dialog::LineParts Dialog::SplitLine(const std::string& line) {
    LineParts parts;
    SplitLine(line, parts);
    return parts;
}

void Dialog::SplitLine(const std::string& line, LineParts& parts) {
    parts.speaker.clear();
    parts.text.clear();
    parts.expression.clear();
    parts.hasText = false;
    if (line.empty()) return;
    // The pieces between colons after the first character; past the third they are ignored.
    const std::string_view rest = std::string_view(line).substr(eng::CodePointPrefixBytes(line, 1));
    std::string* const pieces[] = {&parts.speaker, &parts.text, &parts.expression};
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        const std::size_t colon = rest.find(':', start);
        pieces[i]->assign(rest.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (i == 1) parts.hasText = true;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
}

// ---------------------------------------------------------------- loading and closing

const std::string& Dialog::ResourceFor(const std::string& path) {
    if (dialogTextId.empty()) {
        resource_.assign(path);
    } else {
        resource_.assign("maps/");
        resource_.append(dialogTextId);
    }
    return resource_;
}

void Dialog::ReadLines(const std::string& text, std::vector<std::string>& out) {
    ParseLines(text, out);
    // Files saved with CRLF would otherwise carry "\r" into the expression, which then names
    // no clip.
    for (std::string& line : out)
        if (!line.empty() && line.back() == '\r') line.pop_back();
}

void Dialog::ResizeLines(std::size_t count) {
    while (lines.size() > count) {
        spareLines_.push_back(std::move(lines.back()));
        lines.pop_back();
    }
    while (lines.size() < count) {
        if (spareLines_.empty()) {
            lines.emplace_back();
        } else {
            lines.push_back(std::move(spareLines_.back()));
            spareLines_.pop_back();
        }
    }
}

void Dialog::Prepare(const std::string& resource) {
    for (const PreparedText& p : prepared_)
        if (p.resource == resource) return;
    std::optional<std::string> text = FindText(resource);
    if (!text) return;
    PreparedText& ready = prepared_.emplace_back();
    ready.resource = resource;
    ReadLines(*text, ready.lines);
    // Room for the longest line of every prepared text, in each place a line may go.
    std::size_t longest = 0, most = 0;
    for (const PreparedText& p : prepared_) {
        most = std::max(most, p.lines.size());
        for (const std::string& line : p.lines) longest = std::max(longest, line.size());
    }
    lines.reserve(most);
    spareLines_.reserve(most);
    while (lines.size() + spareLines_.size() < most) spareLines_.emplace_back();
    for (std::string& line : lines) line.reserve(longest);
    for (std::string& line : spareLines_) line.reserve(longest);
    for (std::string* piece : {&lineParts_.speaker, &lineParts_.text, &lineParts_.expression}) piece->reserve(longest);
    resource_.reserve(resource.size());
    // The typing of each line grows its runs now; so does the text it types into.
    typed_.full.reserve(longest);
    typed_.part.reserve(longest);
    LineParts parts;
    for (const std::string& line : ready.lines) {
        SplitLine(line, parts);
        eng::ParseRichTextOver(parts.text, typed_.runs);
        eng::VisibleLength(parts.text, true);
    }
    if (eng::Text* shown = dialogText.get()) shown->Reserve(longest);
}

void Dialog::Load(const std::string& path, std::function<void()> end) {
    const std::string& resource = ResourceFor(path);
    closePending_ = true;
    const PreparedText* ready = nullptr;
    for (const PreparedText& p : prepared_)
        if (p.resource == resource) ready = &p;
    if (ready) {
        ResizeLines(ready->lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].assign(ready->lines[i]);
    } else {
        std::optional<std::string> text = FindText(resource);
        if (!text && !dialogTextAsset.empty()) text = dialogTextAsset;
        if (!text) {
            eng::Log::Error("Error load text assets " + resource);
            onEnd = std::move(end);
            Close();
            return;
        }
        ReadLines(*text, lines);
    }
    if (isRandomText && !lines.empty()) {
        const int picked = eng::Random::Default().Range(0, static_cast<int>(lines.size()));
        if (picked > 0) lines.front().swap(lines[static_cast<std::size_t>(picked)]);
        ResizeLines(1);
    }
    onEnd = std::move(end);
    // A box opened again shows its new text from the start.
    lineIndex = -1;
    loadedFrame_ = eng::Time::frameCount();
    // Shown before the first line so its typing and voice can run; a dialogue with nothing to
    // show closes in that first step and stays hidden rather than waiting, empty, for a tap.
    gameObject()->SetActive(true);
    Skip();
}

void Dialog::Load() { Load(dialogTextId, nullptr); }

void Dialog::Close() {
    StopTypingAndVoice();
    StopRoutine(autoRun_);
    autoRun_ = {};
    // Hiding runs OnDisable, which comes back here; the end action is taken first so that it
    // runs once whichever of the two gets to it.
    std::function<void()> end = std::move(onEnd);
    onEnd = nullptr;
    const bool closing = std::exchange(closePending_, false);
    gameObject()->SetActive(false);
    if (end) end();
    if (closing) onClosed.Invoke();
}

void Dialog::OnDisable() { Close(); }
void Dialog::OnDestroy() { Close(); }

void Dialog::StopTypingAndVoice() {
    typing_.Kill(false);
    typing_ = {};
    voiceClip_.reset();
}

// ---------------------------------------------------------------- lines

void Dialog::Skip() {
    for (;;) {
        if (lineIndex >= static_cast<int>(lines.size()) - 1) {
            Close();
            return;
        }
        if (typing_.IsActive()) {
            typing_.Complete();
            return;
        }
        StopRoutine(autoRun_);
        autoRun_ = {};
        ++lineIndex;
        const std::string& line = lines[static_cast<std::size_t>(lineIndex)];
        if (eng::CodePointCount(line) < kMinLineLength) continue;
        LineParts& parts = lineParts_;
        SplitLine(line, parts);
        if (!parts.hasText) {
            // Not of the form: nothing to say, so the box goes on to the next line.
            eng::Log::Warning("Dialog :: line without text skipped :: " + line);
            continue;
        }
        ShowLine(parts);
        return;
    }
}

void Dialog::Awake() {
    VoiceClip(true);
    clickClip_ = AudioManager2::GetClip(AudioClipKind::SFX, kClickSound, "");
}

void Dialog::OnSkip() {
    Skip();
    if (AudioManager2* sound = AudioManager2::Instance()) {
        // Without the clip the lookup by name says so.
        if (clickClip_)
            sound->PlaySFX(clickClip_, "");
        else
            sound->PlaySFX(kClickSound);
    }
}

void Dialog::OnPointerClick(eng::PointerEventData&) { OnSkip(); }

void Dialog::Update() {
    UpdateVoice();
    if (eng::Time::frameCount() == loadedFrame_) return;
    const bool advance = eng::Input::GetKeyDown(SDLK_RETURN) || eng::Input::GetKeyDown(SDLK_KP_ENTER) ||
                         eng::Input::GetKeyDown(SDLK_SPACE) || eng::Input::AnyLaneKeyDown();
    if (advance) OnSkip();
}

void Dialog::ShowLine(const LineParts& parts) {
    const bool isPlayer = parts.speaker == "pl";
    if (isUseCustomCharacter) {
        for (eng::Ref<eng::GameObject>& portrait : listCustomPlayer) {
            if (!portrait) continue;
            const bool shown = EqualsIgnoreCase(portrait->name(), parts.speaker);
            portrait->SetActive(shown);
            if (shown) myPlayer = portrait;
        }
    } else {
        if (opPlayer) opPlayer->SetActive(!isPlayer);
        if (myPlayer) myPlayer->SetActive(isPlayer);
    }

    StopTypingAndVoice();
    if (eng::Text* text = dialogText.get()) {
        const int characters = eng::VisibleLength(parts.text, text->richText);
        typing_ = eng::DOText(*text, parts.text, static_cast<float>(characters) * kSecondsPerCharacter, typed_)
                      .OnComplete([this] { LineTyped(); });
        if (std::shared_ptr<eng::AudioClip> clip = VoiceClip(isPlayer)) StartVoice(std::move(clip));
    }

    eng::GameObject* speaking = isUseCustomCharacter || isPlayer ? myPlayer.get() : opPlayer.get();
    if (speaking)
        if (ImageAnimate* frames = speaking->GetComponent<ImageAnimate>()) frames->Play();
    if (speaking && !parts.expression.empty()) {
        if (eng::Animator* animator = speaking->GetComponent<eng::Animator>()) {
            const std::vector<eng::AnimatorClipInfo>& clips = animator->clips();
            const bool known = std::any_of(clips.begin(), clips.end(),
                                           [&](const eng::AnimatorClipInfo& c) { return c.name == parts.expression; });
            if (known) animator->Play(parts.expression);
        }
    }

    // Without a text to type into, the line is there at once.
    if (!typing_.IsActive()) LineTyped();
}

void Dialog::LineTyped() {
    typing_ = {};
    voiceClip_.reset();
    // The mouths close: both portraits rest on their last frame until the next line.
    for (eng::GameObject* portrait : {myPlayer.get(), opPlayer.get()})
        if (portrait)
            if (ImageAnimate* frames = portrait->GetComponent<ImageAnimate>()) frames->Stop();
    if (autoRun && gameObject()->activeInHierarchy()) autoRun_ = StartRoutine(AutoRunAfterDelay());
}

std::shared_ptr<eng::AudioClip> Dialog::VoiceClip(bool isPlayer) {
    if (const std::shared_ptr<eng::AudioClip>& own = isPlayer ? myPlayerSound : opPlayerSound) return own;
    // Looked up once: a missing clip is skipped for the rest of the box's life without a log
    // line per line of dialogue.
    if (!defaultVoiceLooked_) {
        defaultVoiceLooked_ = true;
        defaultVoice_ = eng::Resources::Load<eng::AudioClip>(kDefaultVoiceClip);
    }
    return defaultVoice_;
}

void Dialog::StartVoice(std::shared_ptr<eng::AudioClip> clip) {
    // A clip of no length would play every frame.
    voiceGap_ = std::max(clip->length(), 0.05);
    voiceAt_ = eng::World::Current().time().time + voiceGap_;
    voiceClip_ = std::move(clip);
}

void Dialog::UpdateVoice() {
    // Counted here rather than in a routine: a line of dialogue starts its voice without
    // allocating. The clip plays every gap of game time, from one gap after the line starts.
    if (!voiceClip_) return;
    const double now = eng::World::Current().time().time;
    if (now + kVoiceTimeEpsilon < voiceAt_) return;
    voiceAt_ += voiceGap_;
    if (voiceAt_ <= now) voiceAt_ = now + voiceGap_;  // after a long frame, one play and on
    if (AudioManager2* sound = AudioManager2::Instance()) sound->PlaySFX(voiceClip_, "");
}

eng::Routine Dialog::AutoRunAfterDelay() {
    co_await eng::WaitSeconds{kAutoRunDelay};
    autoRun_ = {};
    Skip();
}

}  // namespace bb
