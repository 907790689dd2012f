// The food mark beside a dish: veg, non-veg, egg, vegan or liquor. Drawn as
// an image of a small SVG rather than SVG in the page: a long cart shows one
// per line, and inline SVG is laid out and painted shape by shape on every
// change of the cart.
import { FOOD_MARKS, type DietaryType, type FoodMarkShape } from '../../components/constants';

const SHAPES: Record<FoodMarkShape, (colour: string) => string> = {
  squareDot: (colour) =>
    `<rect x="1" y="1" width="14" height="14" rx="2" fill="none" stroke="${colour}" stroke-width="1.6"/>` +
    `<circle cx="8" cy="8" r="3.6" fill="${colour}"/>`,
  triangle: (colour) =>
    `<rect x="1" y="1" width="14" height="14" rx="2" fill="none" stroke="${colour}" stroke-width="1.6"/>` +
    `<path d="M8 3.8 12.2 11.4H3.8Z" fill="${colour}"/>`,
  dot: (colour) => `<circle cx="8" cy="8" r="5.5" fill="${colour}"/>`,
  leaf: (colour) => `<path d="M3 13C3 6 7 2.5 13.5 2.5 13.5 9 10 13 3 13Zm0 0 6-6" fill="${colour}" stroke="${colour}" stroke-width="1.2"/>`,
  glass: (colour) => `<path d="M4 2h8c0 4-1.6 6-4 6s-4-2-4-6Zm4 6v5m-3 1h6" fill="none" stroke="${colour}" stroke-width="1.6"/>`,
};

function isDietaryType(type: string): type is DietaryType {
  return type in FOOD_MARKS;
}

const images = new Map<DietaryType, string>();

function markImage(type: DietaryType): string {
  let image = images.get(type);
  if (!image) {
    const mark = FOOD_MARKS[type];
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">${SHAPES[mark.shape](mark.colour)}</svg>`;
    image = `data:image/svg+xml,${encodeURIComponent(svg)}`;
    images.set(type, image);
  }
  return image;
}

export function DietaryMark({ type, size = 14 }: { type: string | null | undefined; size?: number }) {
  if (!type || !isDietaryType(type)) return null;
  return (
    <img className="dietary-mark" src={markImage(type)} alt={FOOD_MARKS[type].label} width={size} height={size} draggable={false} />
  );
}
