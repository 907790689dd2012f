// One dish on the grid, in the photo view or the compact list view.
import { memo, useId } from 'react';
import { cloudClient } from '../../cloud/cloudClient';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { TilePrice } from '../../money/moneyRecords';
import { DietaryMark } from './DietaryMark';
import type { MenuView } from './gridGeometry';
import { tileAccessibleName, tilePriceText } from './tilePriceText';

export interface DishTileProps {
  // The cell's id, the search field's active descendant while highlighted.
  id: string;
  dish: OutletMenuItem;
  view: MenuView;
  price: TilePrice | null;
  colour: string;
  highlighted: boolean;
  onTap(dish: OutletMenuItem): void;
}

// Pictures are asked for at the width the tile draws them, twice over for sharp screens.
const PHOTO_WIDTH: Record<MenuView, number> = { photos: 320, list: 160 };

function hideBrokenPhoto(event: React.SyntheticEvent<HTMLImageElement>) {
  event.currentTarget.hidden = true;
}

// Redrawn only when its own dish, price or highlight changes, not at every keystroke.
export const DishTile = memo(function DishTile({ id, dish, view, price, colour, highlighted, onTap }: DishTileProps) {
  const coverId = useId();
  const text = tilePriceText(dish, price);
  const outOfStock = dish.isInStock === false;
  const photo = cloudClient().media(dish.imageUrl, PHOTO_WIDTH[view]);
  const name = dish.name ?? '';
  const priceLine = (
    <span className="dish-tile__price">
      {text.price}
      {text.struck && <s className="dish-tile__was">{text.struck}</s>}
    </span>
  );
  const code = dish.shortcode ? <span className="dish-tile__code">{dish.shortcode}</span> : null;

  return (
    <div role="gridcell" id={id} className="dish-grid__cell" aria-selected={highlighted || undefined}>
      <button
        type="button"
        className={`dish-tile dish-tile--${view}${highlighted ? ' dish-tile--highlighted' : ''}${outOfStock ? ' dish-tile--out' : ''}`}
        style={{ '--tile-colour': colour } as React.CSSProperties}
        aria-label={tileAccessibleName(dish, text)}
        aria-describedby={outOfStock ? coverId : undefined}
        data-highlighted={highlighted || undefined}
        onClick={() => onTap(dish)}
      >
        {view === 'photos' ? (
          <>
            <span className="dish-tile__picture">
              {/* The letter stays under the photo: a photo that fails to load leaves it showing. */}
              <span className="dish-tile__letter">{Array.from(name)[0]?.toUpperCase() ?? ''}</span>
              {photo && <img src={photo} alt="" loading="lazy" draggable={false} onError={hideBrokenPhoto} />}
              <span className="dish-tile__mark">
                <DietaryMark type={dish.dietaryType} />
              </span>
              {code}
            </span>
            <span className="dish-tile__name">{name}</span>
            {priceLine}
          </>
        ) : (
          <>
            <span className="dish-tile__text">
              <span className="dish-tile__line">
                <DietaryMark type={dish.dietaryType} />
                {code}
              </span>
              <span className="dish-tile__name">{name}</span>
              {priceLine}
            </span>
            {photo && <img className="dish-tile__thumb" src={photo} alt="" loading="lazy" draggable={false} onError={hideBrokenPhoto} />}
          </>
        )}
        {outOfStock && (
          <span id={coverId} className="dish-tile__cover">
            OUT OF STOCK
          </span>
        )}
      </button>
    </div>
  );
});
