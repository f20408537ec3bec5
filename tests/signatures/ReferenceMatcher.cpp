/*
 * Builds a trie of nibbles from all the runs of all patterns, adds failure and output links
 * breadth first, then walks the input one nibble at a time. Each node where a run ends has a
 * holder listing the segments that end there. A segment counts only if its predecessor was hit at
 * a fitting distance, and the last segment of a pattern sets the result. Later reports overwrite
 * earlier ones, so the order of reporting decides which pattern is returned.
 */
#include "signatures/ReferenceMatcher.h"

#include <deque>
#include <memory>

namespace reference {
namespace {

// One run of one pattern. The gap is in nibbles, and hits holds the end positions at which this
// run and all those before it were matched.
struct Segment {
    int pattern;
    bool first = false;
    bool last = false;
    long long gap = 0;
    bool minimum = false;
    Segment* previous = nullptr;
    std::vector<long long> hits;
};

struct Holder {
    int depth;
    std::deque<Segment*> segments; // the segment added last first
};

struct Node {
    int symbol = 0;
    int depth = 0;
    Node* parent = nullptr;
    Node* children[16] = {};
    Node* failure = nullptr;
    Node* output = nullptr;
    Holder* holder = nullptr;
};

// Owns every object; the raw pointers between nodes, holders and segments stay valid as long as it
// lives, even when the vectors grow.
struct Automaton {
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::unique_ptr<Holder>> holders;
    std::vector<std::unique_ptr<Segment>> segments;
    Node* root = nullptr;
};

int nibbleOf(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Parses one pattern into (gap bytes, minimum, run) triples; false when malformed
// (the engine's rule: such a pattern never matches).
struct Piece {
    long long gapBytes;
    bool minimum;
    std::string run;
};

bool parse(const std::string& p, std::vector<Piece>& pieces) {
    std::size_t i = 0;
    auto wildcard = [](char c) { return c == '*' || c == '?' || c == '%'; };
    while (i < p.size()) {
        Piece piece{0, false, {}};
        while (i < p.size() && wildcard(p[i])) {
            if (p[i] == '*') {
                piece.minimum = true;
                ++i;
            } else if (p[i] == '?') {
                ++piece.gapBytes;
                ++i;
            } else {
                const std::size_t close = p.find('%', i + 1);
                if (close == std::string::npos || close == i + 1)
                    return false;
                for (std::size_t d = i + 1; d < close; ++d)
                    if (p[d] < '0' || p[d] > '9')
                        return false;
                // At most nine digits are taken, so the conversion below cannot overflow.
                if (close - i - 1 > 9)
                    return false;
                piece.gapBytes += std::stoll(p.substr(i + 1, close - i - 1));
                i = close + 1;
            }
        }
        // Wildcards with no run after them make the whole pattern malformed. This also means that
        // a piece never has an empty run, so the root never gets a holder.
        if (i == p.size())
            return false;
        while (i < p.size() && !wildcard(p[i]))
            piece.run += p[i++];
        if (piece.run.size() > 999)
            return false;
        // There is nothing to measure a distance from before the first run.
        if (pieces.empty()) {
            piece.gapBytes = 0;
            piece.minimum = false;
        }
        pieces.push_back(piece);
    }
    return true;
}

Node* newNode(Automaton& a, Node* parent, int symbol) {
    a.nodes.push_back(std::make_unique<Node>());
    Node* node = a.nodes.back().get();
    node->parent = parent;
    node->symbol = symbol;
    node->depth = parent ? parent->depth + 1 : 0;
    return node;
}

void build(Automaton& a, const std::vector<std::string>& patterns) {
    a.root = newNode(a, nullptr, 0);
    // The root fails to itself, which ends the walks along failure links and lets the queue loop
    // skip it.
    a.root->failure = a.root;
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        std::vector<Piece> pieces;
        // A malformed pattern still uses up its number, since patterns are numbered by k.
        if (!parse(patterns[k], pieces))
            continue;
        Segment* previous = nullptr;
        for (std::size_t s = 0; s < pieces.size(); ++s) {
            Node* node = a.root;
            for (const char c : pieces[s].run) {
                const int symbol = nibbleOf(c);
                if (!node->children[symbol])
                    node->children[symbol] = newNode(a, node, symbol);
                node = node->children[symbol];
            }
            if (!node->holder) {
                a.holders.push_back(std::make_unique<Holder>());
                node->holder = a.holders.back().get();
                node->holder->depth = node->depth;
            }
            a.segments.push_back(std::make_unique<Segment>());
            Segment* segment = a.segments.back().get();
            segment->pattern = static_cast<int>(k + 1);
            segment->first = s == 0;
            segment->gap = 2 * pieces[s].gapBytes;
            segment->minimum = pieces[s].minimum;
            segment->previous = previous;
            // Added at the front, so the pattern with the lowest index is reported last and its
            // number stays in the result.
            node->holder->segments.push_front(segment);
            previous = segment;
        }
        // An empty pattern has no pieces and leaves previous null, so it can never report.
        if (previous)
            previous->last = true;
    }
    // Breadth first, because a node's failure link is found through links of shallower nodes,
    // which must be set already.
    std::deque<Node*> queue{a.root};
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop_front();
        for (Node* child : node->children)
            if (child)
                queue.push_back(child);
        if (node->failure)
            continue;
        if (node->depth == 1) {
            node->failure = a.root;
        } else {
            Node* f = node->parent->failure;
            while (!f->children[node->symbol] && f != a.root)
                f = f->failure;
            node->failure = f->children[node->symbol] ? f->children[node->symbol] : a.root;
        }
        // Links to the nearest shorter suffix at which a run ends, passing over nodes without a
        // holder.
        node->output = node->failure->holder ? node->failure : node->failure->output;
    }
}

void reportHolder(Holder* holder, long long p, int& result) {
    for (Segment* segment : holder->segments) {
        bool eligible = segment->first;
        // Subtracting the run's length and the gap gives where the previous run must have ended.
        // For AB%2%CD on AB 11 22 CD, AB ends at 2 and CD at 8, and 8 - 2 - 4 = 2 fits.
        if (!eligible)
            for (const long long h : segment->previous->hits)
                if (segment->minimum ? p - holder->depth - segment->gap >= h : p - holder->depth - segment->gap == h)
                    eligible = true;
        if (!eligible)
            continue;
        if (segment->last)
            result = segment->pattern;
        else
            segment->hits.push_back(p);
    }
}

} // namespace

int scan(const std::vector<std::string>& patterns, const std::vector<std::uint8_t>& bytes) {
    Automaton a;
    build(a, patterns);
    int result = -1;
    Node* node = a.root;
    long long p = 0;
    for (const std::uint8_t byte : bytes)
        for (const int nibble : {byte >> 4, byte & 15}) {
            // Positions count nibbles from 1, so a hit is the number of nibbles read up to the end
            // of the run.
            ++p;
            while (!node->children[nibble] && node != a.root)
                node = node->failure;
            if (node->children[nibble])
                node = node->children[nibble];
            if (node == a.root)
                continue;
            if (node->holder)
                reportHolder(node->holder, p, result);
            // Shorter runs ending at the same nibble come after the deeper one, so they win the
            // result.
            for (Node* linked = node->output; linked; linked = linked->output)
                reportHolder(linked->holder, p, result);
        }
    return result;
}

} // namespace reference
