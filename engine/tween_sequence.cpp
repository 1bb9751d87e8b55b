/*
 * Records the builder's requests as a list of ops, turns them into elements sorted by start time,
 * and plays them by moving a play head across them. The layout can be recomputed until Freeze
 * fixes it at the start; playback then relies on it staying put. Seek splits a move into single
 * passes, Sweep walks the elements of one pass, and Visit moves a child tween or runs a callback.
 * A callback may kill the sequence, so Visit reports that back and the walk stops.
 */
#include "engine/tween_sequence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/tween_core.h"

namespace engine {

class Sequence::Core final : public TweenCore {
  public:
    enum class Kind { Append, Join, Insert, Interval, Callback, InsertCallback };
    // What the builder was asked for, in order; the layout is worked out from it when the
    // sequence starts, so options set on a tween after adding it still count.
    struct Op {
        Kind kind;
        double time = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    bool IsSequence() const override { return true; }

    // Worked out anew on each call until the layout is frozen, because the children's options can
    // still change their lengths.
    double LoopDuration() override {
        if (!frozenLayout_) Layout();
        return length_;
    }

    bool CanChange() const {
        if (started || nested || state != State::Alive) {
            Log::Warning("A sequence can't change once it has started or sits in another sequence");
            return false;
        }
        return true;
    }

    void Add(Kind kind, double time, const Tween& tween) {
        TweenCore* child = tween.core_.get();
        // A tween that is already nested would be driven twice, and one that has started or used
        // up part of its delay no longer begins at 0.
        if (!child || child == this || child->state != State::Alive || child->nested ||
            child->started || child->position > 0) {
            Log::Warning("Only a new tween can join a sequence");
            return;
        }
        child->nested = true;
        MarkTweensDirty();
        ops_.push_back({kind, time, tween.core_, nullptr});
    }

    void AddOp(Op op) { ops_.push_back(std::move(op)); }

    // Fixes the layout of this sequence and everything inside it.
    void Freeze() {
        // An inner sequence is frozen by its parent and later by its own Begin; the second call
        // ends here.
        if (frozenLayout_) return;
        for (Op& op : ops_) {
            if (!op.tween) continue;
            if (!op.tween->Finite()) {
                Log::Warning("A tween inside a sequence can't loop forever; playing it once");
                op.tween->loops = 1;
            }
            op.tween->frozen = true;
            if (op.tween->IsSequence()) static_cast<Core&>(*op.tween).Freeze();
        }
        // Comes after the loop, because it reads the children's lengths, which are final only once
        // endless loops are cut to one and inner sequences are frozen.
        Layout();
        frozenLayout_ = true;
    }

    void Rewind() override {
        // Runs from last to first, so when several tweens drive one value, the start value of the
        // earliest is written last and stays.
        for (size_t i = items_.size(); i-- > 0;) {
            TweenCore* c = ops_[items_[i].op].tween.get();
            if (c && c->started && !c->LinkDead()) c->Rewind();
        }
        ResetPass();
        pass_ = 0;
        inner_ = 0;
        position = 0;
    }

    void Release() override {
        TweenCore::Release();
        for (Op& op : ops_) {
            op.callback = nullptr;
            if (op.tween) op.tween->Release();
        }
    }

  protected:
    void Begin() override { Freeze(); }

    void Seek(long long pass, double local, bool callbacks) override {
        const double d = length_;
        // In a backward Yoyo pass the head runs from d down to 0: with d = 2, local 0.5 in pass 1
        // puts it at 1.5.
        const double target = PassForward(pass) ? local : d - local;
        // Finish every loop crossed on the way, so each pass fires its own callbacks.
        while (pass_ != pass) {
            const bool up = pass > pass_;
            // Moving up through a forward pass ends at d, through a backward one at 0; moving down
            // swaps them. With Yoyo and d = 2, going from 1.5 in pass 0 to local 0.5 in pass 1
            // sweeps 1.5 to 2, then 2 to 1.5.
            const double passEnd = up == PassForward(pass_) ? d : 0;
            Sweep(inner_, passEnd, callbacks);
            if (state == State::Dead) return;
            inner_ = passEnd;
            pass_ += up ? 1 : -1;
            ResetPass();
            // Yoyo turns round where it stands, but Restart jumps to the other end, so the
            // children are put there without callbacks before the next sweep.
            if (loopType == LoopType::Restart) {
                inner_ = up ? 0 : d;
                JumpChildren(inner_);
            }
        }
        Sweep(inner_, target, callbacks);
        inner_ = target;
    }

    void KillChildren() override {
        for (Op& op : ops_) {
            if (op.tween) op.tween->Kill();
        }
    }

  private:
    struct Item {
        double start = 0;
        size_t op = 0;
        bool fired = false;  // callback run or tween completed in this pass
    };

    // An endless child counts as one loop, the length it has once Freeze sets its loops to 1.
    static double ChildLength(TweenCore& c) {
        return c.Finite() ? c.TotalLength() : c.delay + c.LoopDuration();
    }

    // `end` is the length so far and lastInsert the start that Join uses. Appending 2 s, joining 3
    // s and appending 1 s gives starts 0, 0 and 3 and a length of 4.
    void Layout() {
        items_.clear();
        double end = 0;
        double lastInsert = 0;
        for (size_t i = 0; i < ops_.size(); ++i) {
            const Op& op = ops_[i];
            const double len = op.tween ? ChildLength(*op.tween) : 0;
            switch (op.kind) {
                case Kind::Append:
                    lastInsert = end;
                    items_.push_back({end, i});
                    end += len;
                    break;
                case Kind::Join:
                    items_.push_back({lastInsert, i});
                    end = std::max(end, lastInsert + len);
                    break;
                case Kind::Insert:
                    lastInsert = op.time;
                    items_.push_back({op.time, i});
                    end = std::max(end, op.time + len);
                    break;
                case Kind::Interval:
                    lastInsert = end;
                    end += op.time;
                    break;
                // Callbacks leave lastInsert alone, so a Join after one still lines up with the
                // tween or interval before it.
                case Kind::Callback:
                    items_.push_back({end, i});
                    break;
                case Kind::InsertCallback:
                    items_.push_back({op.time, i});
                    end = std::max(end, op.time);
                    break;
            }
        }
        // Stable, so elements with the same start keep the order they were added in. Sweep needs
        // the sorting to stop early.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        length_ = end;
    }

    void ResetPass() {
        for (Item& it : items_) it.fired = false;
    }

    // Moves the play head from `from` to `to` within one pass, visiting elements in the order
    // the head meets them, so a long frame step still runs everything in time order.
    void Sweep(double from, double to, bool callbacks) {
        // A move of zero length counts as forward and still meets elements at that very time, such
        // as a callback at 0.
        if (to >= from) {
            for (Item& it : items_) {
                if (it.start > to) break;
                if (!Visit(it, from, to, callbacks)) return;
            }
        } else {
            // No early stop on the way back: an element that starts before `to` may still be
            // playing there and has to be moved.
            for (size_t i = items_.size(); i-- > 0;) {
                if (!Visit(items_[i], from, to, callbacks)) return;
            }
        }
    }

    // Brings one element to play head `to`. Returns false once a callback killed the sequence.
    bool Visit(Item& it, double from, double to, bool callbacks) {
        Op& op = ops_[it.op];
        if (!op.tween) {
            // Both ends of the range count, so a callback at 2 is met by the step 1.9 to 2 and
            // again by 2 to 2.1; `fired` keeps it to one run per pass.
            if (it.fired || it.start < std::min(from, to) || it.start > std::max(from, to)) {
                return true;
            }
            it.fired = true;
            if (callbacks && op.callback) op.callback();
            return state != State::Dead;
        }
        TweenCore& c = *op.tween;
        if (c.LinkDead()) return true;
        if (!c.started && to < it.start) return true;  // not reached yet
        // Held to the child's own length, so a long step still lands on its exact end: start 1,
        // length 2 and head at 5 give 2.
        const double local = std::clamp(to - it.start, 0.0, c.TotalLength());
        if (c.started && local == c.position) return true;
        const bool reached = c.Goto(local, callbacks);
        if (state == State::Dead) return false;
        // Does not depend on `callbacks`, which mutes the sequence's own callback elements but not
        // the completion of its tweens.
        if (reached && !it.fired) {
            it.fired = true;
            c.completed = true;
            if (c.onComplete) {
                auto fn = c.onComplete;  // fires again next pass
                fn();
            }
        }
        return state != State::Dead;
    }

    // Rewinds in reverse order but jumps to the end in time order, so for a value shared by
    // several tweens the earliest writes last at the start and the latest at the end.
    void JumpChildren(double inner) {
        if (inner <= 0) {
            for (size_t i = items_.size(); i-- > 0;) {
                TweenCore* c = ops_[items_[i].op].tween.get();
                if (c && c->started && !c->LinkDead()) c->Rewind();
            }
        } else {
            for (const Item& it : items_) {
                TweenCore* c = ops_[it.op].tween.get();
                if (c && !c->LinkDead()) c->Goto(c->TotalLength(), false);
            }
        }
    }

    std::vector<Op> ops_;
    std::vector<Item> items_;
    double length_ = 0;
    bool frozenLayout_ = false;
    long long pass_ = 0;  // loop the play head is in
    double inner_ = 0;    // play head within the pass, in timeline seconds
};

// A null result turns the builder call into a no-op that still returns the sequence, so a chain
// carries on.
Sequence::Core* Sequence::Building() const {
    if (!core_) return nullptr;
    auto* core = static_cast<Core*>(core_.get());
    return core->CanChange() ? core : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Core* c = Building()) c->Add(Core::Kind::Append, 0, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Core* c = Building()) c->Add(Core::Kind::Join, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (Core* c = Building()) {
        // The negated test also catches NaN, which would break the ordering that Layout sorts by.
        if (!(time >= 0)) {
            Log::Warning("Sequence insert time can't be negative; using 0");
            time = 0;
        }
        c->Add(Core::Kind::Insert, time, tween);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Core* c = Building()) {
        if (!(seconds >= 0)) {
            Log::Warning("Sequence interval can't be negative; using 0");
            seconds = 0;
        }
        c->AddOp({Core::Kind::Interval, seconds, nullptr, nullptr});
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Core* c = Building()) c->AddOp({Core::Kind::Callback, 0, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (Core* c = Building()) {
        if (!(time >= 0)) {
            Log::Warning("Sequence insert time can't be negative; using 0");
            time = 0;
        }
        c->AddOp({Core::Kind::InsertCallback, time, nullptr, std::move(callback)});
    }
    return *this;
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<Sequence::Core>();
    // Registered at once, so it plays on its own unless it is added to another sequence, which
    // then drives it.
    RegisterTween(core);
    return Sequence(core);
}

}  // namespace engine
