import { CircleHelp, Compass, RotateCcw } from 'lucide-react';
import { MenuButton } from '../../components/MenuButton';
import { showToast } from '../../components/toasts';
import { useGuideRegistry } from '../../components/guides/guideRegistry';
import { forgetAllGuides, requestGuideReplay } from '../../components/guides/guideStorage';
import { KEY_HELP_LINES } from '../shortcutHelp';

export function HelpMenu() {
  const hasGuide = useGuideRegistry((state) => state.shown.length > 0);
  return (
    <MenuButton accessibleName="Help" label={<CircleHelp size={20} aria-hidden />}>
      {(close) => (
        <>
          <button
            type="button"
            className="menu-item"
            disabled={!hasGuide}
            onClick={() => (close(), requestGuideReplay())}
          >
            <Compass size={16} aria-hidden /> Show me around this screen
          </button>
          <button
            type="button"
            className="menu-item"
            onClick={() => {
              close();
              forgetAllGuides();
              requestGuideReplay();
              showToast({ level: 'info', title: 'Guides will show again on each screen' });
            }}
          >
            <RotateCcw size={16} aria-hidden /> Show every guide again
          </button>
          <h4 className="popover__heading">Keys</h4>
          <dl className="key-help">
            {KEY_HELP_LINES.map((line) => (
              <div key={line.key} className="key-help__line">
                <dt>
                  <kbd>{line.key}</kbd>
                </dt>
                <dd>{line.text}</dd>
              </div>
            ))}
          </dl>
        </>
      )}
    </MenuButton>
  );
}
