#pragma once
// The guard's memory of the protected settings: for every watch the state last
// accepted (at the start of monitoring, by the user, or as Varnholt's own work), and
// the questions waiting for the user. Every reading is compared with the accepted
// state, so a change made while a question is shown is not lost: it waits in the queue
// until the user has answered what is in front.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "realtime/Decisions.h"
#include "realtime/WatchedState.h"

struct Question {
    std::uint64_t id = 0;
    std::size_t watch = 0;
    std::string item;
    std::optional<StoredValue> before;  // the accepted state, which Deny puts back
    std::optional<StoredValue> after;   // what the other program made of it
};

enum class DecidedBy { User, Memory, OwnWork };

// A change decided; a Denied one still has to be undone by the caller (put `before` back).
struct Decision {
    std::size_t watch = 0;
    std::string item;
    std::optional<StoredValue> before;
    std::optional<StoredValue> after;
    Verdict verdict = Verdict::Allowed;
    DecidedBy by = DecidedBy::User;
};

class ChangeGuard {
public:
    // places: one per watch, as decisions are remembered under them.
    explicit ChangeGuard(std::vector<std::string> places);

    // Monitoring begins on this reading of a watch: it becomes the accepted state, and its
    // questions are dropped.
    void accept(std::size_t watch, Snapshot reading);
    bool hasAccepted(std::size_t watch) const { return accepted_[watch].has_value(); }
    // Stops: no accepted states and no questions.
    void clear();

    // A new reading of a watch. Changes are decided at once when they are Varnholt's own
    // work (ownWork says which) or the user remembered a decision for them; the others are
    // asked.
    // A waiting question follows the entry's latest state, and goes when the entry is back
    // as accepted; the question in front, which the user is reading, keeps what it shows.
    std::vector<Decision> observe(std::size_t watch, const Snapshot& reading,
                                  const std::function<bool(const Change&)>& ownWork, const DecisionMemory& memory);

    // The question to show: the oldest waiting one.
    const Question* front() const { return questions_.empty() ? nullptr : &questions_.front(); }
    std::size_t waiting() const { return questions_.size(); }

    // The user's answer to the question in front with this id; nothing when it is no
    // longer there. Allowed makes its new state the accepted one.
    std::optional<Decision> answer(std::uint64_t id, Verdict verdict);

    // After a Deny that could not be undone: the entry's present state is accepted, so the
    // same change is not asked again and again.
    void acceptItem(std::size_t watch, const std::string& item, const std::optional<StoredValue>& state);

private:
    void setAccepted(std::size_t watch, const std::string& item, const std::optional<StoredValue>& state);
    Question* waitingFor(std::size_t watch, const std::string& item);

    std::vector<std::string> places_;
    std::vector<std::optional<Snapshot>> accepted_;
    std::deque<Question> questions_;
    std::uint64_t nextId_ = 1;
};
