/*
 * Searches outward from each prop separately; the growing chain is also the queue of blasts still
 * to spread.
 */
#include "tools/author/level_chains.h"

#include <glm/glm.hpp>

namespace author {

std::vector<std::vector<ChainLink>> ChainsOf(const std::vector<ExplosiveProp>& props) {
    std::vector<std::vector<ChainLink>> chains(props.size());
    for (size_t start = 0; start < props.size(); ++start) {
        std::vector<ChainLink>& chain = chains[start];
        std::vector<bool> reached(props.size(), false);
        chain.push_back({start, start});
        reached[start] = true;
        for (size_t head = 0; head < chain.size(); ++head) {
            // Refers into props, not chain, so the push_back below cannot invalidate it.
            const ExplosiveProp& blast = props[chain[head].prop];
            for (size_t other = 0; other < props.size(); ++other) {
                if (reached[other]) continue;
                const float distance = glm::length(props[other].point - blast.point);
                // Touching counts: a blast of radius 5 sets off a prop of size 1 at distance 6.
                if (distance > blast.radius + props[other].size) continue;
                // Keeps two props in mutual range from queuing each other forever.
                reached[other] = true;
                chain.push_back({other, chain[head].prop});
            }
        }
    }
    return chains;
}

}  // namespace author
