// The guides declared by the screens now shown; the Help menu offers a replay
// while there is at least one.
import { useEffect } from 'react';
import { create } from 'zustand';

interface GuideRegistryState {
  shown: string[];
}

export const useGuideRegistry = create<GuideRegistryState>(() => ({ shown: [] }));

export function useRegisterGuide(id: string): void {
  useEffect(() => {
    useGuideRegistry.setState((state) => ({ shown: [...state.shown, id] }));
    return () =>
      useGuideRegistry.setState((state) => {
        const index = state.shown.indexOf(id);
        return { shown: index < 0 ? state.shown : state.shown.filter((_, at) => at !== index) };
      });
  }, [id]);
}
