/*
 * Loads sounds and music by path, caches them, and hands them to a Mixer from which an SDL audio
 * callback pulls samples. A short sound is addressed by a handle of channel and generation, which
 * stops matching once its channel is reused. A music stream moves out of its cache entry into the
 * mixer and has to come back before it can play again. The device may open on a second thread,
 * whose result is taken over in poll() or on joining. Since the device holds a raw mixer pointer,
 * shutdown either closes the device first or leaves the mixer alive.
 */
#include "engine/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio_mixer.h"
#include "engine/audio_player.h"
#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

// Indexed by AudioBus, so the order must match BUS_MASTER, BUS_MUSIC, BUS_SFX.
constexpr const char* BUS_NAMES[AUDIO_BUS_COUNT] = {"Master", "Music", "SFX"};
constexpr int MAX_VOICES = 128;

// One device and one music for the whole process.
bool& mixer_taken() {
    static bool taken = false;
    return taken;
}

// SDL calls this on its audio thread with a size in bytes, while the mixer counts frames: with two
// 16-bit channels, 4096 bytes are 1024 frames.
void pull_from_mixer(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream),
                                    bytes / static_cast<int>(MIX_CHANNELS * sizeof(int16_t)));
}

int to_mix_volume(float gain) {
    // Written as a negated comparison so that NaN ends up as 0 too, instead of reaching lround.
    if (!(gain > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// A VoiceId keeps the channel in its low 16 bits and the generation above them: generation 3 on
// channel 5 is 0x30005.
int voice_channel(VoiceId voice) {
    return static_cast<int>(voice & 0xffff);
}
uint32_t voice_generation(VoiceId voice) {
    return static_cast<uint32_t>(voice >> 16);
}

}  // namespace

// Half amplitude gives about -6 dB. 0.00001 would be -100 dB and is raised to the -80 dB floor.
float linear_to_db(float linear) {
    if (std::isnan(linear)) return linear;
    if (linear <= 0.0f) return SILENT_DB;
    return std::max(20.0f * std::log10(linear), SILENT_DB);
}

float db_to_linear(float db) {
    if (std::isnan(db)) return db;
    // The floor maps to exact 0, not to the 0.0001 the formula would give, so a bus at the floor
    // is truly silent.
    if (db <= SILENT_DB) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

int audio_bus_index(std::string_view name) {
    for (int i = 0; i < AUDIO_BUS_COUNT; ++i)
        if (name == BUS_NAMES[i]) return i;
    return -1;
}

AudioServer::AudioServer() : AudioServer(Options{}) {}

AudioServer::AudioServer(Options options) : options_(options) {
    // Both early returns leave owns_mixer_ false and the backend NONE, which is what makes the
    // later load and play calls do nothing.
    if (mixer_taken()) {
        log_warn("Audio: another audio server holds the mixer; this one stays silent");
        return;
    }
    if (options.mode == Mode::NONE) {
        log_info("Audio: no sound output, sounds are skipped");
        return;
    }
    mixer_ = std::make_unique<Mixer>(std::clamp(options.voices, 1, MAX_VOICES), MAX_VOICES);
    // play_sound raises the generation before using it, so the first handle on channel 0 is
    // 0x10000 and not 0, which means no voice.
    voice_generation_.assign(static_cast<size_t>(mixer_->voice_count()), 0);
    owns_mixer_ = true;
    mixer_taken() = true;
    backend_ = Backend::SILENT;
    if (options.mode == Mode::AUTO) {
        Opening opening;
        open_audio_device(mixer_.get(), options.chunk_size, opening);
        take_opening(opening);
    } else if (options.mode == Mode::SILENT && options.announce) {
        log_info("Audio: silent output");
    }
}

AudioServer::~AudioServer() {
    // Copy: a player detaches itself while we tell it.
    const std::set<AudioPlayer*> players = players_;
    // Players are told while the mixer and caches still exist. The opener is joined before the
    // mixer closes, because its thread uses the mixer's address and may have a device to hand
    // over.
    for (AudioPlayer* p : players) p->server_gone();
    players_.clear();
    join_opener();
    close_mixer();
}

// Works on its arguments alone, never on the server's members, so it can run on the opener's
// thread. The error text is copied here because SDL keeps it per thread.
void AudioServer::open_audio_device(Mixer* mixer, int chunk_size, Opening& result) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        result.error = SDL_GetError();
        return;
    }
    // Kept up even when no device opens: shutting a driver down waits on its device watch, up to a
    // tenth of a second, and the app leaves it to the process's end.
    result.audio_up = true;
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = MIX_CHANNELS;
    want.samples = static_cast<Uint16>(std::clamp(chunk_size, 256, 8192));
    want.callback = pull_from_mixer;
    want.userdata = mixer;
    // No allowed changes: SDL converts to whatever the hardware wants.
    result.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (result.device == 0) result.error = SDL_GetError();
}

void AudioServer::take_opening(const Opening& result) {
    // Recorded even when no device opened, so that close_mixer still shuts the subsystem down.
    audio_up_ = result.audio_up;
    if (result.device) {
        start_device(result.device);
        return;
    }
    log_warn("Audio: no sound device (" + result.error + "), playing silently");
}

void AudioServer::start_device(uint32_t device) {
    device_ = device;
    backend_ = Backend::DEVICE;
    // SDL opens a device paused, so the callback starts pulling from the mixer only from this call
    // on.
    SDL_PauseAudioDevice(device_, 0);
}

void AudioServer::open_device() {
    // opening_ stays set once an opening has been taken, so repeated calls do nothing and a failed
    // opening is not tried again.
    if (options_.mode != Mode::LATER || !owns_mixer_ || device_ || opening_ || abandoned_) return;
    Mixer* mixer = mixer_.get();
    const int chunk_size = options_.chunk_size;
    opening_ = std::make_shared<Opening>();
    // The thread captures the shared opening and plain copies but not the server, since it may
    // outlive it.
    opener_ = std::thread([opening = opening_, mixer, chunk_size] {
        open_audio_device(mixer, chunk_size, *opening);
        // SDL frees its per-thread error text only for threads it started itself.
        SDL_TLSCleanup();
        // The lock makes setting done and testing abandoned one step: either abandon_device sees
        // done and joins, or it has set abandoned and orphan before this thread looks at them.
        const std::lock_guard<std::mutex> hold(opening->lock);
        opening->done.store(true, std::memory_order_release);
        // Let go of meanwhile: a device it opened stays paused but keeps the mixer's address, so
        // the mixer lives to the process's end; without one it goes with the opening.
        if (opening->abandoned && opening->device) (void)opening->orphan.release();
    });
}

void AudioServer::poll() {
    // Returns at once while the drivers are still being asked. The acquire pairs with the opener's
    // release store.
    if (!opener_.joinable() || !opening_->done.load(std::memory_order_acquire)) return;
    join_opener();
}

void AudioServer::join_opener() {
    if (!opener_.joinable()) return;
    // Waits if the opening is still running. After the join nothing else writes to the opening, so
    // its fields are read without the lock.
    opener_.join();
    take_opening(*opening_);
}

void AudioServer::abandon_device() {
    if (opener_.joinable()) {
        const std::lock_guard<std::mutex> hold(opening_->lock);
        if (!opening_->done.load(std::memory_order_acquire)) {
            // Still asking the drivers: its thread runs on to the process's end, holding the mixer
            // it was handed.
            opening_->abandoned = true;
            // mixer_ is null from here on while owns_mixer_ stays true, which is why the playing
            // methods test mixer_ separately.
            opening_->orphan = std::move(mixer_);
            opener_.detach();
            abandoned_ = true;
            return;
        }
    }
    // A finished opening is taken over first, so a device it just started is silenced by the lines
    // below.
    join_opener();
    if (device_) {
        mixer_->stop_all();
        SDL_PauseAudioDevice(device_, 1);
        // The device's thread may still call into the mixer until the process ends: keep it alive.
        (void)mixer_.release();
        // Clearing device_ and audio_up_ keeps the destructor's close_mixer from closing the
        // device or quitting SDL's audio, the waits this method avoids.
        device_ = 0;
    }
    if (audio_up_) {
        audio_up_ = false;
        abandoned_ = true;
    }
}

void AudioServer::close_mixer() {
    if (owns_mixer_) {
        if (device_) {
            // Closing waits for a running callback to end, so it must come before the mixer is
            // destroyed.
            SDL_CloseAudioDevice(device_);
            device_ = 0;
        }
        if (audio_up_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio_up_ = false;
        }
        mixer_.reset();
        owns_mixer_ = false;
        mixer_taken() = false;
    }
    sounds_.clear();
    musics_.clear();
}

// --- buses ---

int AudioServer::get_bus_index(std::string_view name) const {
    return audio_bus_index(name);
}

const char* AudioServer::get_bus_name(int bus) const {
    return bus >= 0 && bus < AUDIO_BUS_COUNT ? BUS_NAMES[bus] : "";
}

bool AudioServer::valid_bus(int bus, const char* what) const {
    if (bus >= 0 && bus < AUDIO_BUS_COUNT) return true;
    log_warn(std::string("Audio: ") + what + " of an unknown bus " + std::to_string(bus));
    return false;
}

void AudioServer::set_bus_volume_db(int bus, float db) {
    if (!valid_bus(bus, "volume")) return;
    if (std::isnan(db)) {
        log_warn(std::string("Audio: volume of bus ") + BUS_NAMES[bus] + " is not a number, kept");
        return;
    }
    // Minus infinity lands on the floor, and boosts stop at +24 dB.
    buses_[bus].volume_db = std::clamp(db, SILENT_DB, 24.0f);
}

float AudioServer::get_bus_volume_db(int bus) const {
    return bus >= 0 && bus < AUDIO_BUS_COUNT ? buses_[bus].volume_db : SILENT_DB;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
    if (valid_bus(bus, "mute")) buses_[bus].mute = mute;
}

bool AudioServer::is_bus_mute(int bus) const {
    return bus >= 0 && bus < AUDIO_BUS_COUNT && buses_[bus].mute;
}

float AudioServer::effective_gain(int bus, float player_db) const {
    // An unknown bus is treated as Master instead of being silenced.
    if (bus < 0 || bus >= AUDIO_BUS_COUNT) bus = BUS_MASTER;
    if (buses_[BUS_MASTER].mute || buses_[bus].mute || std::isnan(player_db)) return 0.0f;
    const float master = buses_[BUS_MASTER].volume_db, own = bus == BUS_MASTER ? 0.0f : buses_[bus].volume_db;
    // Each part is tested before summing: a bus at -80 with a player at +20 would add up to -60
    // and be heard.
    if (master <= SILENT_DB || own <= SILENT_DB || player_db <= SILENT_DB) return 0.0f;
    // Master -6, bus -6 and player 0 make -12 dB, about 0.25. The result can exceed 1, and
    // to_mix_volume then cuts it to full volume.
    return db_to_linear(std::max(master + own + player_db, SILENT_DB));
}

// --- short sounds ---

const AudioServer::Sound* AudioServer::load_sound(std::string_view path) {
    if (!owns_mixer_) return nullptr;
    if (auto it = sounds_.find(path); it != sounds_.end()) return &it->second;
    // A path that failed is not read again. Sounds and music share this set, so a failure as one
    // also blocks the other.
    if (failed_.count(path)) return nullptr;
    const std::string key(path);
    const FileData file = path.empty() ? FileData{} : read_data_file(path, FileKind::SOUND);
    if (!file.ok) {
        failed_.insert(key);
        log_error("Sound not found: " + key + (file.reason.empty() ? "" : ": " + file.reason));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const Pcm> pcm = decode_wav(file.bytes, error);
    if (!pcm) {
        failed_.insert(key);
        log_error("Cannot decode sound " + key + ": " + error);
        return nullptr;
    }
    // Read before pcm is moved into the cache entry. The returned pointer stays valid until
    // close_mixer clears the map, as map entries do not move.
    const double length = pcm->seconds();
    return &sounds_.emplace(key, Sound{std::move(pcm), length}).first->second;
}

double AudioServer::sound_length(std::string_view path) {
    if (!can_decode()) return 0.0;
    const Sound* s = load_sound(path);
    return s ? s->length : -1.0;
}

VoiceId AudioServer::play_sound(std::string_view path, float gain) {
    const Sound* s = load_sound(path);
    if (!s || !mixer_) return 0;
    const int channel = mixer_->play(s->pcm, to_mix_volume(gain));
    if (channel < 0) return 0;
    // The mixer may return a channel beyond the count it started with, so the table grows to
    // match.
    if (static_cast<size_t>(channel) >= voice_generation_.size())
        voice_generation_.resize(static_cast<size_t>(channel) + 1, 0);
    // Raising the generation invalidates older handles to this channel.
    const uint32_t generation = ++voice_generation_[static_cast<size_t>(channel)];
    return (static_cast<VoiceId>(generation) << 16) | static_cast<VoiceId>(channel);
}

bool AudioServer::is_voice_playing(VoiceId voice) const {
    if (!owns_mixer_ || !mixer_ || voice == 0) return false;
    const int channel = voice_channel(voice);
    if (static_cast<size_t>(channel) >= voice_generation_.size()) return false;
    // Both checks are needed: the channel may be busy with a newer sound, or the generation may
    // still match after the sound has ended.
    return voice_generation_[static_cast<size_t>(channel)] == voice_generation(voice) &&
           mixer_->is_playing(channel);
}

void AudioServer::set_voice_gain(VoiceId voice, float gain) {
    if (is_voice_playing(voice)) mixer_->set_volume(voice_channel(voice), to_mix_volume(gain));
}

void AudioServer::stop_voice(VoiceId voice) {
    if (is_voice_playing(voice)) mixer_->stop(voice_channel(voice));
}

int AudioServer::voice_mix_volume(VoiceId voice) const {
    return is_voice_playing(voice) ? mixer_->volume(voice_channel(voice)) : -1;
}

// --- music ---

AudioServer::Music* AudioServer::load_music(std::string_view path) {
    if (!owns_mixer_) return nullptr;
    if (auto it = musics_.find(path); it != musics_.end()) return &it->second;
    if (failed_.count(path)) return nullptr;
    const std::string key(path);
    FileData file = path.empty() ? FileData{} : read_data_file(path, FileKind::SOUND);
    if (!file.ok) {
        failed_.insert(key);
        log_error("Music not found: " + key + (file.reason.empty() ? "" : ": " + file.reason));
        return nullptr;
    }
    std::string error;
    std::unique_ptr<MusicStream> stream = open_music(std::move(file.bytes), error);
    if (!stream) {
        failed_.insert(key);
        log_error("Cannot decode music " + key + ": " + error);
        return nullptr;
    }
    // Kept beside the stream so that music_length still answers while the mixer holds the stream.
    const double length = stream->length();
    return &musics_.emplace(key, Music{std::move(stream), length}).first->second;
}

double AudioServer::music_length(std::string_view path) {
    if (!can_decode()) return 0.0;
    const Music* m = load_music(path);
    if (!m) return -1.0;
    return m->length > 0.0 ? m->length : 0.0;
}

void AudioServer::give_music_back() {
    // The mixer hands the stream back to the path it came from.
    if (playing_music_.empty() || !mixer_) return;
    std::unique_ptr<MusicStream> stream = mixer_->take_music();
    // If the mixer returns no stream, the cache entry is left as it is.
    if (auto it = musics_.find(playing_music_); it != musics_.end() && stream)
        it->second.stream = std::move(stream);
    playing_music_.clear();
}

bool AudioServer::play_music(std::string_view path, bool loop, float gain, const void* owner) {
    // Loading comes first, so a missing or undecodable file leaves the current music playing.
    if (!load_music(path) || !mixer_) return false;
    // Must precede the move below: when the same path is restarted, its cache entry is empty until
    // the mixer gives the stream back.
    give_music_back();
    Music& m = musics_.find(path)->second;
    mixer_->play_music(std::move(m.stream), loop, to_mix_volume(gain));
    playing_music_ = std::string(path);
    music_owner_ = owner;
    music_path_ = std::string(path);
    return true;
}

void AudioServer::set_music_gain(float gain) {
    if (mixer_) mixer_->set_music_volume(to_mix_volume(gain));
}

void AudioServer::stop_music(const void* owner) {
    // If player A starts music and B then replaces it, a late stop from A is ignored.
    if (owner != music_owner_) return;
    give_music_back();
    music_owner_ = nullptr;
    music_path_.clear();
}

bool AudioServer::is_music_playing() const {
    return mixer_ && music_owner_ && mixer_->is_music_playing();
}

int AudioServer::music_mix_volume() const {
    return mixer_ ? mixer_->music_volume() : -1;
}

void AudioServer::attach(AudioPlayer* player) {
    // The set holds plain pointers it does not own, so a player has to detach before it is
    // destroyed.
    players_.insert(player);
}
void AudioServer::detach(AudioPlayer* player) {
    players_.erase(player);
}

}  // namespace eng
