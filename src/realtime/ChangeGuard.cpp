#include "realtime/ChangeGuard.h"

#include <algorithm>

ChangeGuard::ChangeGuard(std::vector<std::string> places)
    : places_(std::move(places)), accepted_(places_.size()) {}

void ChangeGuard::accept(std::size_t watch, Snapshot reading) {
    accepted_[watch] = std::move(reading);
    std::erase_if(questions_, [watch](const Question& question) { return question.watch == watch; });
}

void ChangeGuard::clear() {
    for (auto& state : accepted_)
        state.reset();
    questions_.clear();
}

Question* ChangeGuard::waitingFor(std::size_t watch, const std::string& item) {
    for (Question& question : questions_)
        if (question.watch == watch && question.item == item)
            return &question;
    return nullptr;
}

void ChangeGuard::setAccepted(std::size_t watch, const std::string& item, const std::optional<StoredValue>& state) {
    if (!accepted_[watch])
        return;
    if (state)
        (*accepted_[watch])[item] = *state;
    else
        accepted_[watch]->erase(item);
}

std::vector<Decision> ChangeGuard::observe(std::size_t watch, const Snapshot& reading,
                                           const std::function<bool(const Change&)>& ownWork,
                                           const DecisionMemory& memory) {
    std::vector<Decision> decided;
    if (!accepted_[watch]) {
        accept(watch, reading);
        return decided;
    }
    const Snapshot& accepted = *accepted_[watch];
    // Entries back as accepted need no answer any more, the one in front included: its
    // box goes and the next question, if any, is shown.
    std::erase_if(questions_, [&](const Question& question) {
        return question.watch == watch && itemState(reading, question.item) == itemState(accepted, question.item);
    });

    for (Change& change : changesBetween(accepted, reading)) {
        if (Question* question = waitingFor(watch, change.item)) {
            if (question != front())
                question->after = std::move(change.after);
            continue;
        }
        Decision decision{watch, change.item, change.before, change.after, Verdict::Allowed, DecidedBy::OwnWork};
        if (!ownWork(change)) {
            const auto remembered = memory.find(decisionKey(places_[watch], change.item, change.after));
            if (!remembered) {
                questions_.push_back({nextId_++, watch, std::move(change.item), std::move(change.before),
                                      std::move(change.after)});
                continue;
            }
            decision.verdict = *remembered;
            decision.by = DecidedBy::Memory;
        }
        decided.push_back(decision);
    }
    for (const Decision& decision : decided)
        if (decision.verdict == Verdict::Allowed)
            setAccepted(watch, decision.item, decision.after);
    return decided;
}

std::optional<Decision> ChangeGuard::answer(std::uint64_t id, Verdict verdict) {
    if (questions_.empty() || questions_.front().id != id)
        return std::nullopt;
    Question question = std::move(questions_.front());
    questions_.pop_front();
    if (verdict == Verdict::Allowed)
        setAccepted(question.watch, question.item, question.after);
    return Decision{question.watch, std::move(question.item), std::move(question.before), std::move(question.after),
                    verdict, DecidedBy::User};
}

void ChangeGuard::acceptItem(std::size_t watch, const std::string& item, const std::optional<StoredValue>& state) {
    setAccepted(watch, item, state);
}
