#pragma once

// The temporary files an interrupt removes before the program ends, as a fixed table. A
// signal handler (POSIX) or the console's handler thread (Windows) may read it at any
// moment, so it is never allocated or locked, and the handler sees a slot only once its
// text is whole: a slot is claimed before its text is written and published (its key
// stored) only after. Each half of output_file.cpp keeps one, with its own handler.

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace sysproof::platform {

// TextSize: room for each slot's text (a file's name or path) and its ending zero, in
// characters of the platform's own kind (wide on Windows).
template <std::size_t TextSize, class Char = char>
class CleanupTable {
  public:
    static constexpr int slotCount = 8;
    static constexpr int noSlot = -1;

    // A slot that holds `text` and `key` (0 or more: what the handler needs beside the
    // text, a folder's descriptor say), or noSlot when every slot is taken or the text
    // does not fit: the file is still written then, only not cleaned up.
    int claim(int key, std::basic_string_view<Char> text) {
        if (text.size() >= TextSize) {
            return noSlot;
        }
        for (int i = 0; i < slotCount; ++i) {
            int expected = freeSlot;
            if (slots_[i].key.compare_exchange_strong(expected, claimedSlot)) {
                std::memcpy(slots_[i].text, text.data(), text.size() * sizeof(Char));
                slots_[i].text[text.size()] = Char{};
                slots_[i].key.store(key);
                return i;
            }
        }
        return noSlot;
    }

    // Frees the slot, once its file is gone or renamed (never before, so that the
    // handler cannot miss it), and sets it to noSlot.
    void release(int& slot) {
        if (slot >= 0) {
            slots_[slot].key.store(freeSlot);
            slot = noSlot;
        }
    }

    // visit(key, text) for every published slot; safe in a signal handler as long as
    // visit is.
    template <class Visit>
    void forEachPublished(Visit&& visit) const {
        for (const Slot& slot : slots_) {
            const int key = slot.key.load();
            if (key >= 0) {
                visit(key, slot.text);
            }
        }
    }

  private:
    static constexpr int freeSlot = -1;
    static constexpr int claimedSlot = -2;

    struct Slot {
        std::atomic<int> key{freeSlot};
        Char text[TextSize] = {};
    };
    Slot slots_[slotCount];
};

}  // namespace sysproof::platform
