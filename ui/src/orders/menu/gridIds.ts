// The ids that tie the search field to the grid it steers: the highlighted
// tile is the field's active descendant. A dish's tile keeps its id for as
// long as it is on screen, whatever row it moves to.
export function dishTileId(gridId: string, dishId: string): string {
  // Encoded, so that no id holds a space (id lists are split at spaces).
  return `${gridId}-dish-${encodeURIComponent(dishId)}`;
}
