#include "engine/render/world_renderer.h"

#include <algorithm>

namespace Engine
{
namespace
{

std::vector<WorldRenderer*> s_enabled;
uint64_t s_sequence = 0;

} // namespace

WorldRenderer::WorldRenderer(const WorldRenderer& other)
    : Component(other), _sortingLayer(other._sortingLayer), _sortingOrder(other._sortingOrder)
{
}

WorldRenderer::~WorldRenderer()
{
    if (_slot >= 0)
    {
        OnDisable();
    }
}

void WorldRenderer::OnEnable()
{
    _enableSequence = ++s_sequence;
    _slot = static_cast<int32_t>(s_enabled.size());
    s_enabled.push_back(this);
}

void WorldRenderer::OnDisable()
{
    if (_slot < 0)
    {
        return;
    }
    // Swap-remove keeps disabling O(1); the drawing order comes from the sort, not the list.
    WorldRenderer* last = s_enabled.back();
    s_enabled[static_cast<size_t>(_slot)] = last;
    last->_slot = _slot;
    s_enabled.pop_back();
    _slot = -1;
}

std::vector<const WorldRenderer*> WorldRenderer::DrawList()
{
    std::vector<const WorldRenderer*> list(s_enabled.begin(), s_enabled.end());
    std::sort(list.begin(), list.end(),
              [](const WorldRenderer* a, const WorldRenderer* b)
              {
                  if (a->_sortingLayer != b->_sortingLayer)
                  {
                      return a->_sortingLayer < b->_sortingLayer;
                  }
                  if (a->_sortingOrder != b->_sortingOrder)
                  {
                      return a->_sortingOrder < b->_sortingOrder;
                  }
                  return a->_enableSequence < b->_enableSequence;
              });
    return list;
}

} // namespace Engine
