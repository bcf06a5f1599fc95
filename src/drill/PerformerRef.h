// One member of a performer group: a shared pointer to the performer together with the performer's
// id, so that a reference without a pointer can be bound again by id through the roster.
#pragma once

#include <memory>
#include <string>

class Performer;

class PerformerRef
{
public:
    PerformerRef() = default;
    explicit PerformerRef(std::shared_ptr<Performer> member) { Set(std::move(member)); }
    PerformerRef(const PerformerRef&) = default;
    PerformerRef& operator=(const PerformerRef&) = default;

    // Stores the pointer and, for a performer, its id; an empty pointer leaves an empty name.
    bool Set(std::shared_ptr<Performer> member);
    bool IsValid() const { return static_cast<bool>(performer); }
    // Binds a reference that has an id but no pointer to the roster's performer of that id.
    bool Resolve();

    std::shared_ptr<Performer> performer;
    std::string name;
};
