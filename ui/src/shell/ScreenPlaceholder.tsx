// Holds a screen's place in the frame until the screen itself is built.
export function ScreenPlaceholder({ screen }: { screen: string }) {
  return (
    <section className="screen-placeholder" aria-label={screen}>
      <h1>{screen}</h1>
    </section>
  );
}
