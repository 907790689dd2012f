// Runs tasks strictly one after another in the order they were given: each
// starts once the one before it has ended, whether it worked or not, so that
// tickets come out in the order in which they arrived.

export class SerialQueue {
  private tail: Promise<void> = Promise.resolve();

  // The returned promise settles with the task; a failing task never stops the ones after it.
  run<T>(task: () => Promise<T>): Promise<T> {
    const result = this.tail.then(task);
    this.tail = result.then(
      () => undefined,
      () => undefined,
    );
    return result;
  }
}
