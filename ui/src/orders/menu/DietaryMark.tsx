// The food mark beside a dish: veg, non-veg, egg, vegan or liquor.
import { FOOD_MARKS, type DietaryType, type FoodMarkShape } from '../../components/constants';

const SHAPES: Record<FoodMarkShape, (colour: string) => React.ReactNode> = {
  squareDot: (colour) => (
    <>
      <rect x="1" y="1" width="14" height="14" rx="2" fill="none" stroke={colour} strokeWidth="1.6" />
      <circle cx="8" cy="8" r="3.6" fill={colour} />
    </>
  ),
  triangle: (colour) => (
    <>
      <rect x="1" y="1" width="14" height="14" rx="2" fill="none" stroke={colour} strokeWidth="1.6" />
      <path d="M8 3.8 12.2 11.4H3.8Z" fill={colour} />
    </>
  ),
  dot: (colour) => <circle cx="8" cy="8" r="5.5" fill={colour} />,
  leaf: (colour) => <path d="M3 13C3 6 7 2.5 13.5 2.5 13.5 9 10 13 3 13Zm0 0 6-6" fill={colour} stroke={colour} strokeWidth="1.2" />,
  glass: (colour) => <path d="M4 2h8c0 4-1.6 6-4 6s-4-2-4-6Zm4 6v5m-3 1h6" fill="none" stroke={colour} strokeWidth="1.6" />,
};

function isDietaryType(type: string): type is DietaryType {
  return type in FOOD_MARKS;
}

export function DietaryMark({ type, size = 14 }: { type: string | null | undefined; size?: number }) {
  if (!type || !isDietaryType(type)) return null;
  const mark = FOOD_MARKS[type];
  return (
    <svg className="dietary-mark" role="img" aria-label={mark.label} width={size} height={size} viewBox="0 0 16 16">
      {SHAPES[mark.shape](mark.colour)}
    </svg>
  );
}
