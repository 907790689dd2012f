import './styles/fonts.css';
import './styles/base.css';
import { bootApp } from './boot/boot';

bootApp();
